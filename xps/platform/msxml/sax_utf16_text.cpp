#include "xps/platform/msxml/sax_utf16_text.h"

#include <algorithm>

#include "xps/platform/win32/utf8.h"

namespace {

// Storage kept whatever the next text needs: the room of an ordinary page's longest values.
constexpr size_t kAlwaysKeptUnits = size_t{1} << 20;

}  // namespace

void SaxUtf16Text::Grow(size_t n, size_t wanted) {
  const size_t size = std::max(length_ + n, wanted);
  // Not value-initialised: only what a text writes is ever touched.
  std::unique_ptr<char16_t[]> storage(new char16_t[size]);
  std::copy(Data(), Data() + length_, storage.get());
  storage_ = std::move(storage);
  capacity_ = size;
}

void SaxUtf16Text::Reserve(size_t units) {
  const size_t needed = length_ + units;
  if (length_ == 0 && capacity_ > kAlwaysKeptUnits && needed < capacity_ / 4) {
    storage_.reset();
    capacity_ = 0;
  }
  if (capacity_ < needed)
    Grow(units, 0);
}

bool SaxUtf16Text::AppendUtf8(const unsigned char* bytes, size_t count) {
  const size_t units = DecodeUtf8(bytes, count, Room(count), MalformedUtf8::kFail);
  if (units == kMalformedUtf8)
    return false;
  length_ += units;
  return true;
}

void SaxUtf16Text::Append(std::u16string_view text) {
  length_ += text.copy(Room(text.size()), text.size());
}
