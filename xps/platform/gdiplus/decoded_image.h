// What loading keeps of an image, and the limits that guard the decoders.
#pragma once

#include <cstddef>
#include <cstdint>

#include "xps/platform/gdiplus/pixel_format.h"

// The image's size and pixel format. The decoders run over every pixel once to prove
// the data sound (a row or a strip at a time), but keep no pixels: nothing draws them.
struct DecodedImage {
  UINT width = 0;
  UINT height = 0;
  Gdiplus::PixelFormat pixel_format = Gdiplus::PixelFormatUndefined;
};

// An image part is read into memory whole before it is decoded (TIFF needs random
// access); a page image larger than this is far beyond what a print job carries.
constexpr size_t kMaxEncodedImageBytes = size_t{256} << 20;
// Width or height: a header may claim any 32-bit size without the data to back it.
constexpr uint32_t kMaxImageSide = 1u << 18;
// Pixels decoded for one image: bounds the time a small, highly compressed image can
// cost (about an A3 page at 1800 dpi).
constexpr uint64_t kMaxImagePixels = uint64_t{1} << 29;
// The one buffer a decoder holds: a PNG row or a TIFF strip or tile.
constexpr size_t kMaxDecodeBufferBytes = size_t{64} << 20;
