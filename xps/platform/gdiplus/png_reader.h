// PNG images for the GDI+ stand-in.
#pragma once

#include <cstddef>
#include <cstdint>

#include "xps/platform/gdiplus/gdiplus_status.h"
#include "xps/platform/gdiplus/image_header.h"
#include "xps/platform/gdiplus/image_source.h"

// True when data begins with the PNG signature.
bool HasPngSignature(const uint8_t* data, size_t size);

// Reads the header of the PNG image in source (the chunks before the image data) and
// tells its size and pixel format. Ok; GenericError for a broken header; UnknownImageFormat
// for a layout with no pixel format; OutOfMemory for a header or an image beyond the
// decoder limits; Win32Error when the stream fails. Prints nothing.
Gdiplus::Status ReadPngHeader(ImageSource* source, ImageHeader* image);

// Decodes every row of the PNG image in source, to prove its data sound; keeps nothing.
// Ok, or the failures of ReadPngHeader, GenericError also for broken image data.
Gdiplus::Status DecodePngPixels(ImageSource* source);

// The pixel format of a PNG colour type and bit depth, with or without a tRNS chunk.
Gdiplus::PixelFormat PngPixelFormat(int color_type, int bit_depth, bool has_transparency);
