// What loading reads of an image: its size and pixel format, from the header alone.
#pragma once

#include "xps/platform/gdiplus/pixel_format.h"

struct ImageHeader {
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
