// SaxUtf16Text: the UTF-16 texts of a parse, decoded from libxml2's UTF-8 one after
// another into storage that is kept: it grows to the longest text of the document and is
// neither allocated nor cleared again for each element.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class SaxUtf16Text {
 public:
  SaxUtf16Text() = default;

  // Empties the text, or keeps only its first length units; the storage stays.
  void Clear() { length_ = 0; }
  void Truncate(size_t length) {
    if (length < length_)
      length_ = length;
  }
  // Appends the UTF-16 form of count bytes of UTF-8. False when they are not well-formed
  // UTF-8; the text is then as it was. Throws std::bad_alloc.
  bool AppendUtf8(const unsigned char* bytes, size_t count);
  // Throws std::bad_alloc.
  void Append(std::u16string_view text);

  size_t Length() const { return length_; }
  // Never null, also for an empty text. Pointers and views last until the next Append.
  const char16_t* Data() const { return storage_.data(); }
  std::u16string_view View() const { return std::u16string_view(storage_.data(), length_); }

 private:
  // Room for n more units behind the text; only a longer text than any before grows it.
  char16_t* Room(size_t n) {
    if (storage_.size() - length_ < n)
      Grow(n);
    return storage_.data() + length_;
  }
  void Grow(size_t n);

  std::u16string storage_;  // its size is the room in use; only length_ units are text
  size_t length_ = 0;
};
