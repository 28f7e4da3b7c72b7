// TIFF images for the GDI+ stand-in.
#pragma once

#include <cstddef>
#include <cstdint>

#include "xps/platform/gdiplus/decoded_image.h"
#include "xps/platform/gdiplus/gdiplus_status.h"

// True when data begins with a TIFF or BigTIFF header of either byte order.
bool HasTiffSignature(const uint8_t* data, size_t size);

// Decodes the first image of the TIFF file in data[0, size) and tells its size and
// pixel format. Ok; GenericError for broken data; UnknownImageFormat for a sample layout
// with no pixel format; OutOfMemory for an image beyond the decoder limits. Prints nothing.
Gdiplus::Status ReadTiffImage(const uint8_t* data, size_t size, DecodedImage* image);

// The sample layout of a TIFF image, as its tags give it.
struct TiffSampleLayout {
  uint16_t photometric = 0;
  uint16_t samples_per_pixel = 1;
  uint16_t bits_per_sample = 1;
  uint16_t sample_format = 1;  // SAMPLEFORMAT_UINT
  uint16_t extra_samples = 0;
  uint16_t first_extra_sample = 0;  // EXTRASAMPLE_* of the first extra sample
  uint16_t ink_set = 1;             // INKSET_CMYK
};

// The pixel format of a sample layout; PixelFormatUndefined for one that has none.
Gdiplus::PixelFormat TiffPixelFormat(const TiffSampleLayout& layout);
