// The flat GDI+ image calls: load from a stream, pixel format, validation, clone,
// dispose. PNG and TIFF images load; any other format, or a broken header, does not.
// Loading is lazy, as in GDI+: it reads the header only, and the image keeps the stream
// to read its pixels from when they are asked for, so the stream must stay usable for
// as long as the image (or a clone of it) lives.
#pragma once

#include "xps/platform/com/stream.h"
#include "xps/platform/gdiplus/gdiplus_status.h"
#include "xps/platform/gdiplus/pixel_format.h"

struct GpImage;

// Reads the image's header from the stream's current position: its size and pixel
// format. InvalidParameter for a null argument; Win32Error when the stream fails;
// UnknownImageFormat for data that is neither PNG nor TIFF, or a layout with no pixel
// format; GenericError for a broken header; OutOfMemory for a header or an image beyond
// the decoder limits. *image is null unless the answer is Ok.
GpStatus GdipLoadImageFromStream(IStream* stream, GpImage** image);

GpStatus GdipGetImagePixelFormat(GpImage* image, Gdiplus::PixelFormat* format);

// Decodes the image's pixels now, which loading leaves for later, to prove them sound.
// Ok; GenericError for broken image data; OutOfMemory for data beyond the decoder
// limits; Win32Error when the stream fails.
GpStatus GdipImageForceValidation(GpImage* image);

// A new image with the same content, read from the same stream; the caller disposes of it.
GpStatus GdipCloneImage(GpImage* image, GpImage** clone);

// Frees an image from GdipLoadImageFromStream or GdipCloneImage.
GpStatus GdipDisposeImage(GpImage* image);
