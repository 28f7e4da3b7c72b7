/*
 * Loads PNG and TIFF images lazily behind GpImage handles. Loading notes where the stream stands,
 * recognises the format by its first bytes and has the matching reader parse the header.
 * Validation later returns to the stored source and runs the decoder for the stored kind. A clone
 * copies the kind and header and takes its source from Share, and each handle needs its own
 * dispose call.
 */
#include "xps/platform/gdiplus/flat_image.h"

#include <cstdint>
#include <new>

#include "xps/platform/gdiplus/image_header.h"
#include "xps/platform/gdiplus/image_source.h"
#include "xps/platform/gdiplus/png_reader.h"
#include "xps/platform/gdiplus/tiff_reader.h"

using namespace Gdiplus;

namespace {

enum class ImageKind { kPng, kTiff };

// Enough of the first bytes to tell a PNG from a TIFF.
constexpr size_t kSignatureBytes = 8;

}  // namespace

// A loaded image: its header, and the stream its pixels are read from when asked for.
struct GpImage {
  ImageSource source;
  ImageKind kind;
  ImageHeader header;
};

namespace {

// Tells the formats apart by content alone, PNG first. The outputs mean something only when the
// answer is Ok.
Status ReadHeader(ImageSource* source, ImageKind* kind, ImageHeader* header) {
  uint8_t signature[kSignatureBytes] = {};
  size_t count = 0;
  if (!source->Rewind(kSignatureBytes) || !source->Read(signature, sizeof signature, &count)) {
    return Win32Error;
  }
  if (HasPngSignature(signature, count)) {
    *kind = ImageKind::kPng;
    return ReadPngHeader(source, header);
  }
  if (HasTiffSignature(signature, count)) {
    *kind = ImageKind::kTiff;
    return ReadTiffHeader(source, header);
  }
  return UnknownImageFormat;
}

}  // namespace

GpStatus GdipLoadImageFromStream(IStream* stream, GpImage** image) {
  if (stream == nullptr || image == nullptr) {
    return InvalidParameter;
  }
  *image = nullptr;
  LARGE_INTEGER none;
  none.QuadPart = 0;
  ULARGE_INTEGER start;
  // A move of 0 only asks for the position, so an image that follows other data in the stream is
  // read from its own start.
  if (FAILED(stream->Seek(none, STREAM_SEEK_CUR, &start))) {
    return Win32Error;
  }
  // Running out of memory while reading the header or making the GpImage becomes a status here, so
  // that bad_alloc does not reach the caller of a flat call.
  try {
    ImageSource source(stream, start.QuadPart);
    ImageKind kind = ImageKind::kPng;
    ImageHeader header;
    const Status status = ReadHeader(&source, &kind, &header);
    if (status != Ok) {
      return status;
    }
    *image = new GpImage{std::move(source), kind, header};
    return Ok;
  } catch (const std::bad_alloc&) {
    return OutOfMemory;
  }
}

GpStatus GdipGetImagePixelFormat(GpImage* image, PixelFormat* format) {
  if (image == nullptr || format == nullptr) {
    return InvalidParameter;
  }
  *format = image->header.pixel_format;
  return Ok;
}

GpStatus GdipImageForceValidation(GpImage* image) {
  if (image == nullptr) {
    return InvalidParameter;
  }
  // Anything that is not kPng goes to the TIFF decoder, so a new ImageKind needs a branch of its
  // own here. No result is stored in the image.
  return image->kind == ImageKind::kPng ? DecodePngPixels(&image->source)
                                        : DecodeTiffPixels(&image->source);
}

// On failure *clone keeps its old value, where GdipLoadImageFromStream would have set it to null,
// so callers must go by the status.
GpStatus GdipCloneImage(GpImage* image, GpImage** clone) {
  if (image == nullptr || clone == nullptr) {
    return InvalidParameter;
  }
  GpImage* copy = new (std::nothrow) GpImage{image->source.Share(), image->kind, image->header};
  if (copy == nullptr) {
    return OutOfMemory;
  }
  *clone = copy;
  return Ok;
}

GpStatus GdipDisposeImage(GpImage* image) {
  if (image == nullptr) {
    return InvalidParameter;
  }
  delete image;
  return Ok;
}
