// TIFF images for the GDI+ stand-in.
#pragma once

#include <cstddef>
#include <cstdint>

#include "xps/platform/gdiplus/gdiplus_status.h"
#include "xps/platform/gdiplus/image_header.h"
#include "xps/platform/gdiplus/image_source.h"

// True when data begins with a TIFF or BigTIFF header of either byte order.
bool HasTiffSignature(const uint8_t* data, size_t size);

// Reads the header and first directory of the TIFF file in source and tells the size and
// pixel format of its first image. Ok; GenericError for a broken header or directory;
// UnknownImageFormat for a sample layout with no pixel format; OutOfMemory for a
// directory or an image beyond the decoder limits; Win32Error when the stream fails.
// Prints nothing.
Gdiplus::Status ReadTiffHeader(ImageSource* source, ImageHeader* image);

// Decodes every strip or tile of the first image in source, to prove its data sound;
// keeps nothing. Ok, or the failures of ReadTiffHeader, GenericError also for broken
// image data.
Gdiplus::Status DecodeTiffPixels(ImageSource* source);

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
