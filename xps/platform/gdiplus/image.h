// Gdiplus::Image: owns one image of the flat calls and keeps the status of the last call.
#pragma once

#include <memory>

#include "xps/platform/gdiplus/flat_image.h"

namespace Gdiplus {

class Image {
 public:
  // Loads the image from the stream; GetLastStatus tells whether that worked.
  explicit Image(IStream* stream);
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  // The status of the last call, which is reset to Ok.
  Status GetLastStatus();
  // PixelFormatUndefined when there is no image.
  PixelFormat GetPixelFormat();
  // A copy, or null when this image did not load or the copy cannot be made.
  std::unique_ptr<Image> Clone();

 private:
  Image(GpImage* native, Status status);

  GpImage* native_ = nullptr;
  Status last_status_ = Ok;
};

}  // namespace Gdiplus
