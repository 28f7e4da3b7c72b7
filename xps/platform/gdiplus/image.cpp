/*
 * Holds one flat-call image handle, which the destructor disposes of. Loading, format queries and
 * cloning each leave their result in last_status_, where it stays until GetLastStatus clears it or
 * a later call overwrites it.
 */
#include "xps/platform/gdiplus/image.h"

#include <new>

namespace Gdiplus {

Image::Image(IStream* stream) {
  last_status_ = GdipLoadImageFromStream(stream, &native_);
}

Image::Image(GpImage* native, Status status) : native_(native), last_status_(status) {}

Image::~Image() {
  if (native_ != nullptr) {
    GdipDisposeImage(native_);
  }
}

Status Image::GetLastStatus() {
  const Status status = last_status_;
  last_status_ = Ok;
  return status;
}

PixelFormat Image::GetPixelFormat() {
  PixelFormat format = PixelFormatUndefined;
  last_status_ = GdipGetImagePixelFormat(native_, &format);
  return format;
}

std::unique_ptr<Image> Image::Clone() {
  GpImage* copy = nullptr;
  last_status_ = GdipCloneImage(native_, &copy);
  if (last_status_ != Ok) {
    return nullptr;
  }
  std::unique_ptr<Image> clone(new (std::nothrow) Image(copy, Ok));
  if (!clone) {
    // No Image took over copy, so it would leak unless disposed of here.
    GdipDisposeImage(copy);
    last_status_ = OutOfMemory;
  }
  return clone;
}

}  // namespace Gdiplus
