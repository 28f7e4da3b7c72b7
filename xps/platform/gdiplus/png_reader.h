// PNG images for the GDI+ stand-in.
#pragma once

#include <cstddef>
#include <cstdint>

#include "xps/platform/gdiplus/decoded_image.h"
#include "xps/platform/gdiplus/gdiplus_status.h"

// True when data begins with the PNG signature.
bool HasPngSignature(const uint8_t* data, size_t size);

// Decodes the PNG image in data[0, size) and tells its size and pixel format.
// Ok; GenericError for broken data; UnknownImageFormat for a layout with no pixel
// format; OutOfMemory for an image beyond the decoder limits. Prints nothing.
Gdiplus::Status ReadPngImage(const uint8_t* data, size_t size, DecodedImage* image);

// The pixel format of a PNG colour type and bit depth, with or without a tRNS chunk.
Gdiplus::PixelFormat PngPixelFormat(int color_type, int bit_depth, bool has_transparency);
