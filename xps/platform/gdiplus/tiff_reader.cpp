#include "xps/platform/gdiplus/tiff_reader.h"

#include <tiffio.h>

#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "xps/platform/gdiplus/image_limits.h"

using namespace Gdiplus;

namespace {

// What the libtiff callbacks reach: the image, and whether libtiff reported an error
// (some calls go on after one).
struct TiffSource {
  ImageSource* image;
  bool failed;
};

tmsize_t ReadFromSource(thandle_t handle, void* target, tmsize_t length) {
  auto* source = static_cast<TiffSource*>(handle);
  size_t count = 0;
  if (length < 0 || !source->image->Read(target, static_cast<size_t>(length), &count)) {
    return -1;
  }
  return static_cast<tmsize_t>(count);
}

tmsize_t RefuseWrite(thandle_t /*handle*/, void* /*data*/, tmsize_t /*length*/) {
  return -1;
}

toff_t SeekInSource(thandle_t handle, toff_t offset, int whence) {
  ImageSource* image = static_cast<TiffSource*>(handle)->image;
  uint64_t origin = 0;
  if (whence == SEEK_CUR) {
    origin = image->position();
  } else if (whence == SEEK_END) {
    if (!image->Size(&origin)) {
      return static_cast<toff_t>(-1);
    }
  } else if (whence != SEEK_SET) {
    return static_cast<toff_t>(-1);
  }
  // libtiff passes negative relative moves as their two's complement.
  const uint64_t target = origin + offset;
  if (!image->SeekTo(target)) {
    return static_cast<toff_t>(-1);
  }
  return target;
}

int CloseSource(thandle_t /*handle*/) {
  return 0;
}

toff_t SizeOfSource(thandle_t handle) {
  uint64_t size = 0;
  return static_cast<TiffSource*>(handle)->image->Size(&size) ? size : 0;
}

int NoMapping(thandle_t /*handle*/, void** /*base*/, toff_t* /*size*/) {
  return 0;
}

void NoUnmapping(thandle_t /*handle*/, void* /*base*/, toff_t /*size*/) {}

// Errors mark the image broken; nothing is printed. Returning 1 keeps libtiff from
// calling its process-wide handlers as well.
int OnTiffError(TIFF* /*tiff*/,
                void* user_data,
                const char* /*module*/,
                const char* /*format*/,
                va_list /*arguments*/) {
  static_cast<TiffSource*>(user_data)->failed = true;
  return 1;
}

int OnTiffWarning(TIFF* /*tiff*/,
                  void* /*user_data*/,
                  const char* /*module*/,
                  const char* /*format*/,
                  va_list /*arguments*/) {
  return 1;
}

// A few codecs still report through the process-wide handlers, whose defaults print to
// stderr: they are switched off once for the process.
void SilenceProcessWideTiffHandlers() {
  static std::once_flag once;
  std::call_once(once, [] {
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
  });
}

struct TiffCloser {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

struct TiffOptionsFree {
  void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};
using TiffOptions = std::unique_ptr<TIFFOpenOptions, TiffOptionsFree>;

TiffHandle OpenTiff(TiffSource* source) {
  TiffOptions options(TIFFOpenOptionsAlloc());
  if (!options) {
    return nullptr;
  }
  TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), static_cast<tmsize_t>(kMaxDecodeBufferBytes));
  TIFFOpenOptionsSetErrorHandlerExtR(options.get(), OnTiffError, source);
  TIFFOpenOptionsSetWarningHandlerExtR(options.get(), OnTiffWarning, source);
  // "m": no memory mapping; "D": the strip and tile tables are read when the pixels are,
  // not with the header.
  return TiffHandle(TIFFClientOpenExt("image", "rmD", source, ReadFromSource, RefuseWrite,
                                      SeekInSource, CloseSource, SizeOfSource, NoMapping,
                                      NoUnmapping, options.get()));
}

bool ReadSampleLayout(TIFF* tiff, TiffSampleLayout* layout) {
  if (TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &layout->photometric) != 1) {
    return false;
  }
  TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &layout->samples_per_pixel);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &layout->bits_per_sample);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &layout->sample_format);
  uint16_t extra_count = 0;
  const uint16_t* extra_kinds = nullptr;
  if (TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extra_count, &extra_kinds) == 1 &&
      extra_count > 0 && extra_kinds != nullptr) {
    layout->extra_samples = extra_count;
    layout->first_extra_sample = extra_kinds[0];
  }
  if (layout->photometric == PHOTOMETRIC_SEPARATED) {
    TIFFGetFieldDefaulted(tiff, TIFFTAG_INKSET, &layout->ink_set);
  }
  return true;
}

enum class DecodeResult { kDone, kBroken, kTooLarge };

// Decodes every strip or tile of the current image into one buffer.
DecodeResult DecodeAllBlocks(TIFF* tiff) {
  const bool tiled = TIFFIsTiled(tiff) != 0;
  const uint64_t block_bytes = tiled ? TIFFTileSize64(tiff) : TIFFStripSize64(tiff);
  if (block_bytes == 0) {
    return DecodeResult::kBroken;
  }
  if (block_bytes > kMaxDecodeBufferBytes) {
    return DecodeResult::kTooLarge;
  }
  std::vector<uint8_t> block(static_cast<size_t>(block_bytes));
  const uint32_t blocks = tiled ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
  for (uint32_t index = 0; index < blocks; ++index) {
    const tmsize_t decoded =
        tiled ? TIFFReadEncodedTile(tiff, index, block.data(), static_cast<tmsize_t>(block_bytes))
              : TIFFReadEncodedStrip(tiff, index, block.data(), static_cast<tmsize_t>(block_bytes));
    if (decoded < 0) {
      return DecodeResult::kBroken;
    }
  }
  return DecodeResult::kDone;
}

// The size and pixel format of the opened image.
Status ReadTiffDirectory(TIFF* tiff, ImageHeader* image) {
  uint32_t width = 0;
  uint32_t height = 0;
  if (TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) != 1 ||
      TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height) != 1 || width == 0 || height == 0) {
    return GenericError;
  }
  if (width > kMaxImageSide || height > kMaxImageSide ||
      uint64_t{width} * height > kMaxImagePixels) {
    return OutOfMemory;
  }
  TiffSampleLayout layout;
  if (!ReadSampleLayout(tiff, &layout)) {
    return GenericError;
  }
  const PixelFormat format = TiffPixelFormat(layout);
  if (format == PixelFormatUndefined) {
    return UnknownImageFormat;
  }
  image->width = width;
  image->height = height;
  image->pixel_format = format;
  return Ok;
}

// Reads the first TIFF image of source from its first byte: the header and directory
// only, or with pixels set every strip or tile too.
Status ReadTiff(ImageSource* source, bool pixels, ImageHeader* image) {
  if (!source->Rewind(pixels ? ImageSource::kNoBudget : kMaxImageHeaderBytes)) {
    return Win32Error;
  }
  SilenceProcessWideTiffHandlers();
  TiffSource tiff_source{source, false};
  try {
    TiffHandle tiff = OpenTiff(&tiff_source);
    Status status = Ok;
    if (!tiff) {
      status = GenericError;
    } else {
      status = ReadTiffDirectory(tiff.get(), image);
    }
    if (status == Ok && pixels) {
      const DecodeResult result = DecodeAllBlocks(tiff.get());
      if (result == DecodeResult::kTooLarge) {
        status = OutOfMemory;
      } else if (result == DecodeResult::kBroken) {
        status = GenericError;
      }
    }
    if (source->over_budget()) {
      return OutOfMemory;
    }
    if (status == Ok && tiff_source.failed) {
      status = GenericError;
    }
    if (status == GenericError && source->stream_failed()) {
      return Win32Error;
    }
    return status;
  } catch (const std::bad_alloc&) {
    return OutOfMemory;
  }
}

}  // namespace

bool HasTiffSignature(const uint8_t* data, size_t size) {
  if (data == nullptr || size < 4) {
    return false;
  }
  const bool little =
      data[0] == 'I' && data[1] == 'I' && (data[2] == 42 || data[2] == 43) && data[3] == 0;
  const bool big =
      data[0] == 'M' && data[1] == 'M' && data[2] == 0 && (data[3] == 42 || data[3] == 43);
  return little || big;
}

// How TIFF sample layouts map to pixel formats (unsigned integer samples, chunky or
// planar; "extra" is the first ExtraSamples entry, counted in SamplesPerPixel):
//   MinIsWhite/MinIsBlack, 1 sample:      1 bit -> 1bppIndexed, 2 or 4 -> 4bppIndexed,
//                                         8 -> 8bppIndexed, 16 -> 16bppGrayScale
//   MinIsWhite/MinIsBlack + alpha, 8 bits: unassociated -> 32bppARGB,
//                                         associated -> 32bppPARGB
//   Palette, 1 sample:                    1 bit -> 1bppIndexed, 2 or 4 -> 4bppIndexed,
//                                         8 -> 8bppIndexed
//   RGB, 3 samples:                       8 bits -> 24bppRGB, 16 -> 48bppRGB
//   RGB + extra, 8 bits:                  unassociated alpha -> 32bppARGB,
//                                         associated alpha -> 32bppPARGB,
//                                         unspecified -> 32bppRGB
//   RGB + extra, 16 bits:                 unassociated -> 64bppARGB, associated ->
//                                         64bppPARGB, unspecified -> 48bppRGB
//   YCbCr, 3 samples, 8 bits:             24bppRGB (shown as RGB)
//   Separated with the CMYK ink set, 4 samples, 8 bits: 32bppCMYK
// An extra sample marked unspecified is no alpha and does not change a grey format.
// Every other layout (floating-point samples, other bit depths, CIE Lab, LogLuv,
// other ink sets, ...) has no pixel format and the image does not load.
PixelFormat TiffPixelFormat(const TiffSampleLayout& layout) {
  if (layout.sample_format != SAMPLEFORMAT_UINT ||
      layout.extra_samples >= layout.samples_per_pixel) {
    return PixelFormatUndefined;
  }
  const int colour_samples = layout.samples_per_pixel - layout.extra_samples;
  const bool has_extra = layout.extra_samples > 0;
  const bool associated = has_extra && layout.first_extra_sample == EXTRASAMPLE_ASSOCALPHA;
  const bool unassociated = has_extra && layout.first_extra_sample == EXTRASAMPLE_UNASSALPHA;
  const bool alpha = associated || unassociated;
  const uint16_t bits = layout.bits_per_sample;
  switch (layout.photometric) {
    case PHOTOMETRIC_MINISWHITE:
    case PHOTOMETRIC_MINISBLACK:
      if (colour_samples != 1)
        return PixelFormatUndefined;
      if (alpha) {
        if (bits != 8)
          return PixelFormatUndefined;
        return associated ? PixelFormat32bppPARGB : PixelFormat32bppARGB;
      }
      if (bits == 16)
        return PixelFormat16bppGrayScale;
      return IndexedFormat(bits);
    case PHOTOMETRIC_PALETTE:
      if (colour_samples != 1 || has_extra)
        return PixelFormatUndefined;
      return IndexedFormat(bits);
    case PHOTOMETRIC_RGB:
      if (colour_samples != 3)
        return PixelFormatUndefined;
      if (bits == 8) {
        if (associated)
          return PixelFormat32bppPARGB;
        if (unassociated)
          return PixelFormat32bppARGB;
        return has_extra ? PixelFormat32bppRGB : PixelFormat24bppRGB;
      }
      if (bits == 16) {
        if (associated)
          return PixelFormat64bppPARGB;
        if (unassociated)
          return PixelFormat64bppARGB;
        return PixelFormat48bppRGB;
      }
      return PixelFormatUndefined;
    case PHOTOMETRIC_YCBCR:
      return colour_samples == 3 && !has_extra && bits == 8 ? PixelFormat24bppRGB
                                                            : PixelFormatUndefined;
    case PHOTOMETRIC_SEPARATED:
      return colour_samples == 4 && !has_extra && bits == 8 && layout.ink_set == INKSET_CMYK
                 ? PixelFormat32bppCMYK
                 : PixelFormatUndefined;
    default:
      return PixelFormatUndefined;
  }
}

Status ReadTiffHeader(ImageSource* source, ImageHeader* image) {
  if (source == nullptr || image == nullptr) {
    return InvalidParameter;
  }
  return ReadTiff(source, false, image);
}

Status DecodeTiffPixels(ImageSource* source) {
  if (source == nullptr) {
    return InvalidParameter;
  }
  ImageHeader image;
  return ReadTiff(source, true, &image);
}
