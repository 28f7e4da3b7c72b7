#include "xps/platform/msxml/sax_utf16_text.h"

#include <algorithm>

#include "xps/platform/msxml/sax_utf16.h"

char16_t* SaxUtf16Text::Room(size_t n) {
  if (storage_.size() - length_ < n)
    storage_.resize(std::max(length_ + n, storage_.size() * 2));
  return storage_.data() + length_;
}

bool SaxUtf16Text::AppendUtf8(const unsigned char* bytes, size_t count) {
  const size_t units = DecodeUtf8AsUtf16(bytes, count, Room(count));
  if (units == kMalformedUtf8)
    return false;
  length_ += units;
  return true;
}

void SaxUtf16Text::Append(std::u16string_view text) {
  length_ += text.copy(Room(text.size()), text.size());
}
