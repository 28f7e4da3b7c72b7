// ImageSource: the encoded image, read from the stream it was loaded from. The decoders
// read through it a piece at a time, so an image is never held whole. Each step (reading
// the header, decoding the pixels) begins at the image's first byte and may be given a
// budget of bytes, so that reading a header costs what a header costs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "xps/platform/com/com_owner.h"
#include "xps/platform/com/stream.h"

class ImageSource {
 public:
  static constexpr uint64_t kNoBudget = UINT64_MAX;

  // Keeps a reference to stream; the image begins at start.
  ImageSource(IStream* stream, uint64_t start);
  // Another reader of the same stream and image.
  ImageSource Share() const;

  // Back to the image's first byte, with budget bytes to read from there.
  bool Rewind(uint64_t budget);
  // Reads up to length bytes (fewer only at the end of the stream) into target and tells
  // how many; false when the stream fails or the budget is spent.
  bool Read(void* target, size_t length, size_t* count);
  // Moves to offset bytes from the image's first byte; false when the stream fails.
  bool SeekTo(uint64_t offset);
  // Bytes from the image's first byte to the end of the stream.
  bool Size(uint64_t* size);

  uint64_t position() const { return position_; }
  // Why a read failed: the budget was spent, or the stream failed.
  bool over_budget() const { return over_budget_; }
  bool stream_failed() const { return stream_failed_; }

 private:
  ComOwner<IStream> stream_;
  uint64_t start_;
  uint64_t position_ = 0;
  uint64_t budget_ = kNoBudget;
  uint64_t read_ = 0;
  bool over_budget_ = false;
  bool stream_failed_ = false;
};
