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

// The indexed pixel format of grey or palette samples of a bit depth: 1 bit 1bppIndexed,
// 2 or 4 bits 4bppIndexed, 8 bits 8bppIndexed, any other depth none (Undefined).
inline Gdiplus::PixelFormat IndexedFormat(int bits_per_sample) {
  switch (bits_per_sample) {
    case 1:
      return Gdiplus::PixelFormat1bppIndexed;
    case 2:
    case 4:
      return Gdiplus::PixelFormat4bppIndexed;
    case 8:
      return Gdiplus::PixelFormat8bppIndexed;
    default:
      return Gdiplus::PixelFormatUndefined;
  }
}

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
