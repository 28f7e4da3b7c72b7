#include "xps/platform/gdiplus/png_reader.h"

#include <png.h>

#include <csetjmp>
#include <new>
#include <vector>

#include "xps/platform/gdiplus/image_limits.h"

using namespace Gdiplus;

namespace {

constexpr size_t kPngSignatureBytes = 8;

// libpng reports errors here; control goes back to the setjmp in DecodePng.
[[noreturn]] void OnPngError(png_structp png, png_const_charp /*message*/) {
  png_longjmp(png, 1);
}

// Warnings (bad ancillary chunks and the like) are not printed.
void OnPngWarning(png_structp /*png*/, png_const_charp /*message*/) {}

void ReadFromSource(png_structp png, png_bytep target, size_t length) {
  auto* source = static_cast<ImageSource*>(png_get_io_ptr(png));
  size_t count = 0;
  if (!source->Read(target, length, &count) || count != length) {
    png_error(png, "truncated");
  }
}

// Owns the libpng read and info structures.
class PngReadStructs {
 public:
  PngReadStructs()
      : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning)),
        info_(png_ != nullptr ? png_create_info_struct(png_) : nullptr) {}
  ~PngReadStructs() {
    if (png_ != nullptr) {
      png_destroy_read_struct(&png_, info_ != nullptr ? &info_ : nullptr, nullptr);
    }
  }
  PngReadStructs(const PngReadStructs&) = delete;
  PngReadStructs& operator=(const PngReadStructs&) = delete;

  bool valid() const { return png_ != nullptr && info_ != nullptr; }
  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

struct PngHeader {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bit_depth = 0;
  int color_type = 0;
  bool has_transparency = false;
};

enum class DecodeResult { kDone, kBroken, kTooLarge };

// Reads the header (every chunk before the image data) and, when pixels is set, every
// row (every pass of an interlaced image) into one row buffer, then the chunks after the
// image data. Every object with a destructor lives in the caller, so a longjmp out of
// libpng back to the setjmp here skips none.
DecodeResult DecodePng(png_structp png,
                       png_infop info,
                       bool pixels,
                       PngHeader* header,
                       std::vector<png_byte>* row) {
  if (setjmp(png_jmpbuf(png))) {
    return DecodeResult::kBroken;
  }
  png_read_info(png, info);
  header->width = png_get_image_width(png, info);
  header->height = png_get_image_height(png, info);
  header->bit_depth = png_get_bit_depth(png, info);
  header->color_type = png_get_color_type(png, info);
  header->has_transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (uint64_t{header->width} * header->height > kMaxImagePixels) {
    return DecodeResult::kTooLarge;
  }
  if (!pixels) {
    return DecodeResult::kDone;
  }
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const size_t row_bytes = png_get_rowbytes(png, info);
  if (row_bytes > kMaxDecodeBufferBytes) {
    return DecodeResult::kTooLarge;
  }
  row->resize(row_bytes);
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 y = 0; y < header->height; ++y) {
      png_read_row(png, row->data(), nullptr);
    }
  }
  png_read_end(png, nullptr);
  return DecodeResult::kDone;
}

// Reads the PNG image of source from its first byte: the header only, or with pixels
// set every row too.
Status ReadPng(ImageSource* source, bool pixels, PngHeader* header) {
  if (!source->Rewind(pixels ? ImageSource::kNoBudget : kMaxImageHeaderBytes)) {
    return Win32Error;
  }
  PngReadStructs structs;
  if (!structs.valid()) {
    return OutOfMemory;
  }
  png_set_read_fn(structs.png(), source, ReadFromSource);
  png_set_user_limits(structs.png(), kMaxImageSide, kMaxImageSide);
  std::vector<png_byte> row;
  DecodeResult result;
  try {
    result = DecodePng(structs.png(), structs.info(), pixels, header, &row);
  } catch (const std::bad_alloc&) {
    return OutOfMemory;
  }
  if (result == DecodeResult::kTooLarge || source->over_budget()) {
    return OutOfMemory;
  }
  if (result == DecodeResult::kBroken) {
    return source->stream_failed() ? Win32Error : GenericError;
  }
  return Ok;
}

}  // namespace

bool HasPngSignature(const uint8_t* data, size_t size) {
  return size >= kPngSignatureBytes && png_sig_cmp(data, 0, kPngSignatureBytes) == 0;
}

// How PNG colour types map to pixel formats:
//   palette (3), 1 bit           -> 1bppIndexed
//   palette, 2 or 4 bits         -> 4bppIndexed
//   palette, 8 bits              -> 8bppIndexed (a tRNS chunk gives the palette alpha
//                                   entries; the image stays indexed)
//   grey (0), 1 bit              -> 1bppIndexed (a two-entry grey palette)
//   grey, 2 or 4 bits            -> 4bppIndexed
//   grey, 8 bits                 -> 8bppIndexed
//   grey, 16 bits                -> 16bppGrayScale
//   grey with tRNS, 1 to 8 bits  -> 32bppARGB (the transparent grey becomes alpha)
//   grey with tRNS, 16 bits      -> 64bppARGB
//   grey + alpha (4), 8 bits     -> 32bppARGB
//   grey + alpha, 16 bits        -> 64bppARGB
//   RGB (2), 8 bits              -> 24bppRGB; with tRNS -> 32bppARGB
//   RGB, 16 bits                 -> 48bppRGB; with tRNS -> 64bppARGB
//   RGBA (6), 8 bits             -> 32bppARGB
//   RGBA, 16 bits                -> 64bppARGB
// Any other combination is invalid PNG, which libpng refuses before this is asked.
PixelFormat PngPixelFormat(int color_type, int bit_depth, bool has_transparency) {
  const bool wide = bit_depth == 16;
  switch (color_type) {
    case PNG_COLOR_TYPE_PALETTE:
      return IndexedFormat(bit_depth);
    case PNG_COLOR_TYPE_GRAY:
      if (has_transparency)
        return wide ? PixelFormat64bppARGB : PixelFormat32bppARGB;
      return wide ? PixelFormat16bppGrayScale : IndexedFormat(bit_depth);
    case PNG_COLOR_TYPE_GRAY_ALPHA:
    case PNG_COLOR_TYPE_RGB_ALPHA:
      if (bit_depth == 8)
        return PixelFormat32bppARGB;
      if (wide)
        return PixelFormat64bppARGB;
      return PixelFormatUndefined;
    case PNG_COLOR_TYPE_RGB:
      if (bit_depth == 8)
        return has_transparency ? PixelFormat32bppARGB : PixelFormat24bppRGB;
      if (wide)
        return has_transparency ? PixelFormat64bppARGB : PixelFormat48bppRGB;
      return PixelFormatUndefined;
    default:
      return PixelFormatUndefined;
  }
}

Status ReadPngHeader(ImageSource* source, ImageHeader* image) {
  if (source == nullptr || image == nullptr) {
    return InvalidParameter;
  }
  PngHeader header;
  const Status status = ReadPng(source, false, &header);
  if (status != Ok) {
    return status;
  }
  const PixelFormat format =
      PngPixelFormat(header.color_type, header.bit_depth, header.has_transparency);
  if (format == PixelFormatUndefined) {
    return UnknownImageFormat;
  }
  image->width = header.width;
  image->height = header.height;
  image->pixel_format = format;
  return Ok;
}

Status DecodePngPixels(ImageSource* source) {
  if (source == nullptr) {
    return InvalidParameter;
  }
  PngHeader header;
  return ReadPng(source, true, &header);
}
