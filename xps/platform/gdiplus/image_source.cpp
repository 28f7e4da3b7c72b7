/*
 * Translates image offsets to stream positions by adding start_, and charges bytes read since
 * Rewind against budget_. Seeking leaves read_ alone, so rereading the same bytes spends budget
 * again. The failure flags stay set until the next Rewind, so a caller can ask for the cause after
 * a decoder gives up.
 */
#include "xps/platform/gdiplus/image_source.h"

#include <algorithm>
#include <climits>

namespace {

// Bytes asked of the stream in one call: ULONG counts them.
constexpr uint64_t kMaxReadBytes = uint64_t{1} << 30;

bool SeekStream(IStream* stream, uint64_t offset, DWORD origin, uint64_t* position) {
  if (offset > static_cast<uint64_t>(LLONG_MAX))
    return false;
  LARGE_INTEGER move;
  move.QuadPart = static_cast<LONGLONG>(offset);
  ULARGE_INTEGER reached;
  reached.QuadPart = 0;
  if (FAILED(stream->Seek(move, origin, &reached)))
    return false;
  if (position != nullptr)
    *position = reached.QuadPart;
  return true;
}

}  // namespace

ImageSource::ImageSource(IStream* stream, uint64_t start)
    : stream_(ShareComObject(stream)), start_(start) {}

// Both readers move one stream position but track their own, so Rewind or SeekTo before reading
// after the other.
ImageSource ImageSource::Share() const {
  return ImageSource(stream_.get(), start_);
}

bool ImageSource::Rewind(uint64_t budget) {
  budget_ = budget;
  read_ = 0;
  over_budget_ = false;
  stream_failed_ = false;
  return SeekTo(0);
}

bool ImageSource::Read(void* target, size_t length, size_t* count) {
  *count = 0;
  auto* bytes = static_cast<uint8_t*>(target);
  while (*count < length) {
    // With a budget of 10, a 16-byte read delivers 10 bytes, then fails here with *count at 10.
    if (read_ >= budget_) {
      over_budget_ = true;
      return false;
    }
    const uint64_t wanted = std::min<uint64_t>({length - *count, budget_ - read_, kMaxReadBytes});
    ULONG got = 0;
    if (FAILED(stream_->Read(bytes + *count, static_cast<ULONG>(wanted), &got)) || got > wanted) {
      stream_failed_ = true;
      return false;
    }
    if (got == 0)
      break;
    *count += got;
    read_ += got;
    position_ += got;
  }
  return true;
}

bool ImageSource::SeekTo(uint64_t offset) {
  // Subtracting avoids the wraparound that start_ + offset could hit.
  if (offset > UINT64_MAX - start_ ||
      !SeekStream(stream_.get(), start_ + offset, STREAM_SEEK_SET, nullptr)) {
    stream_failed_ = true;
    return false;
  }
  position_ = offset;
  return true;
}

bool ImageSource::Size(uint64_t* size) {
  uint64_t end = 0;
  if (!SeekStream(stream_.get(), 0, STREAM_SEEK_END, &end)) {
    stream_failed_ = true;
    return false;
  }
  // Finding the end moved the stream; return to position_ for the next Read.
  if (!SeekTo(position_))
    return false;
  *size = end > start_ ? end - start_ : 0;
  return true;
}
