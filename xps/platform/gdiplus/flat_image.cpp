#include "xps/platform/gdiplus/flat_image.h"

#include <cstdint>
#include <new>
#include <vector>

#include "xps/platform/gdiplus/decoded_image.h"
#include "xps/platform/gdiplus/png_reader.h"
#include "xps/platform/gdiplus/tiff_reader.h"

using namespace Gdiplus;

struct GpImage {
  DecodedImage decoded;
};

namespace {

constexpr ULONG kStreamChunkBytes = 64 * 1024;

// Reads what is left of the stream into bytes, up to the encoded-image limit.
Status ReadWholeStream(IStream* stream, std::vector<uint8_t>* bytes) {
  for (;;) {
    const size_t used = bytes->size();
    if (used >= kMaxEncodedImageBytes) {
      // One more byte means the image is over the limit.
      uint8_t probe = 0;
      ULONG read = 0;
      if (FAILED(stream->Read(&probe, 1, &read))) {
        return Win32Error;
      }
      return read == 0 ? Ok : OutOfMemory;
    }
    const size_t room = kMaxEncodedImageBytes - used;
    const ULONG wanted = room < kStreamChunkBytes ? static_cast<ULONG>(room) : kStreamChunkBytes;
    bytes->resize(used + wanted);
    ULONG read = 0;
    const HRESULT hr = stream->Read(bytes->data() + used, wanted, &read);
    if (FAILED(hr) || read > wanted) {
      return Win32Error;
    }
    bytes->resize(used + read);
    if (read == 0) {
      return Ok;
    }
  }
}

Status DecodeImage(const std::vector<uint8_t>& bytes, DecodedImage* decoded) {
  if (HasPngSignature(bytes.data(), bytes.size())) {
    return ReadPngImage(bytes.data(), bytes.size(), decoded);
  }
  if (HasTiffSignature(bytes.data(), bytes.size())) {
    return ReadTiffImage(bytes.data(), bytes.size(), decoded);
  }
  return UnknownImageFormat;
}

}  // namespace

GpStatus GdipLoadImageFromStream(IStream* stream, GpImage** image) {
  if (stream == nullptr || image == nullptr) {
    return InvalidParameter;
  }
  *image = nullptr;
  try {
    std::vector<uint8_t> bytes;
    const Status read = ReadWholeStream(stream, &bytes);
    if (read != Ok) {
      return read;
    }
    DecodedImage decoded;
    const Status status = DecodeImage(bytes, &decoded);
    if (status != Ok) {
      return status;
    }
    *image = new GpImage{decoded};
    return Ok;
  } catch (const std::bad_alloc&) {
    return OutOfMemory;
  }
}

GpStatus GdipGetImagePixelFormat(GpImage* image, PixelFormat* format) {
  if (image == nullptr || format == nullptr) {
    return InvalidParameter;
  }
  *format = image->decoded.pixel_format;
  return Ok;
}

GpStatus GdipCloneImage(GpImage* image, GpImage** clone) {
  if (image == nullptr || clone == nullptr) {
    return InvalidParameter;
  }
  GpImage* copy = new (std::nothrow) GpImage{image->decoded};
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
