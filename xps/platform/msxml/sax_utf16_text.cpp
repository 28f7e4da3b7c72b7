#include "xps/platform/msxml/sax_utf16_text.h"

#include <algorithm>

#include "xps/platform/win32/utf8.h"

void SaxUtf16Text::Grow(size_t n) {
  storage_.resize(std::max(length_ + n, storage_.size() * 2));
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
