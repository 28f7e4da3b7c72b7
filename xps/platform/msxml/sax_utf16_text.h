// SaxUtf16Text: the UTF-16 texts of a parse, decoded from libxml2's UTF-8 one after
// another into storage that is kept: it grows to the longest text of the document and is
// neither allocated nor cleared again for each element. Room is never filled in before
// it is written, so storage that a text does not use costs address space, not memory.
#pragma once

#include <cstddef>
#include <memory>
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
  // Makes room for units more units behind the text in one allocation, so that texts of
  // a known size are appended without the storage growing (and its text copied) on the
  // way. Storage far larger than an empty text now needs is given back first: one long
  // value does not keep its room for the rest of the document. Throws std::bad_alloc.
  void Reserve(size_t units);
  // Appends the UTF-16 form of count bytes of UTF-8. False when they are not well-formed
  // UTF-8; the text is then as it was. Throws std::bad_alloc.
  bool AppendUtf8(const unsigned char* bytes, size_t count);
  // Throws std::bad_alloc.
  void Append(std::u16string_view text);

  size_t Length() const { return length_; }
  // Room for units, written or not.
  size_t Capacity() const { return capacity_; }
  // Never null, also for an empty text. Pointers and views last until the next Append or
  // Reserve.
  const char16_t* Data() const { return storage_ ? storage_.get() : u""; }
  std::u16string_view View() const { return std::u16string_view(Data(), length_); }

 private:
  // Room for n more units behind the text; only a longer text than any before grows it.
  char16_t* Room(size_t n) {
    if (capacity_ - length_ < n)
      Grow(n, capacity_ * 2);
    return storage_.get() + length_;
  }
  // Moves the text into new storage of at least length_ + n units, and of more when
  // wanted, to spread the cost of texts that keep growing.
  void Grow(size_t n, size_t wanted);

  std::unique_ptr<char16_t[]> storage_;
  size_t capacity_ = 0;
  size_t length_ = 0;
};
