// The flat GDI+ image calls: load from a stream, pixel format, clone, dispose.
// PNG and TIFF images load; any other format, or broken data, does not.
#pragma once

#include "xps/platform/com/stream.h"
#include "xps/platform/gdiplus/gdiplus_status.h"
#include "xps/platform/gdiplus/pixel_format.h"

struct GpImage;

// Reads the stream from its current position to its end and decodes the image.
// InvalidParameter for a null argument; Win32Error when the stream fails;
// UnknownImageFormat for data that is neither PNG nor TIFF, or a layout with no pixel
// format; GenericError for broken image data; OutOfMemory for data or an image beyond
// the decoder limits. *image is null unless the answer is Ok.
GpStatus GdipLoadImageFromStream(IStream* stream, GpImage** image);

GpStatus GdipGetImagePixelFormat(GpImage* image, Gdiplus::PixelFormat* format);

// A new image with the same content; the caller disposes of it.
GpStatus GdipCloneImage(GpImage* image, GpImage** clone);

// Frees an image from GdipLoadImageFromStream or GdipCloneImage.
GpStatus GdipDisposeImage(GpImage* image);
