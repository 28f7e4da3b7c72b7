// PNG and TIFF files made in memory for tests, written with libpng and libtiff.
#pragma once

#include <cstdint>
#include <vector>

struct PngOptions {
  int color_type;  // PNG_COLOR_TYPE_*
  int bit_depth;
  bool transparency = false;  // adds a tRNS chunk (palette, grey and RGB only)
  bool interlaced = false;
  uint32_t width = 8;
  uint32_t height = 8;
};

// A PNG with a checker pattern of two colours in the requested layout.
std::vector<uint8_t> MakePng(const PngOptions& options);

struct TiffOptions {
  uint16_t photometric;  // PHOTOMETRIC_*
  uint16_t samples_per_pixel;
  uint16_t bits_per_sample;
  int extra_sample = -1;       // EXTRASAMPLE_* of one extra sample, or -1 for none
  uint16_t compression = 1;    // COMPRESSION_*
  uint16_t sample_format = 1;  // SAMPLEFORMAT_*
  bool tiled = false;
  uint32_t width = 16;
  uint32_t height = 16;
};

// A TIFF with a checker pattern in the requested layout.
std::vector<uint8_t> MakeTiff(const TiffOptions& options);
