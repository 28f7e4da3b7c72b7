// Limits of the image stand-in against hostile images, with the reason for each.
#pragma once

#include <cstddef>
#include <cstdint>

// Bytes that loading may read: the PNG chunks before the first image data, or the TIFF
// header and first directory. Real headers (a palette, a colour profile, some text) are a
// few kilobytes; the limit keeps a load, which only wants the pixel format, cheap whatever
// the image holds.
constexpr uint64_t kMaxImageHeaderBytes = uint64_t{4} << 20;
// Width or height: a header may claim any 32-bit size without the data to back it.
constexpr uint32_t kMaxImageSide = 1u << 18;
// Pixels of one image: bounds the time that decoding a small, highly compressed image can
// cost (about an A3 page at 1800 dpi).
constexpr uint64_t kMaxImagePixels = uint64_t{1} << 29;
// The one buffer a decoder holds: a PNG row or a TIFF strip or tile.
constexpr size_t kMaxDecodeBufferBytes = size_t{64} << 20;
