/*
 * Implements an editable zero-terminated string on one growable heap block. The length is not
 * stored: GetLength scans for the terminator, so an edit is complete once the terminator is in the
 * right place. Assigning, appending and replacing first check whether their argument lies in the
 * string's own block, since growing may move that block and copying may overwrite it. For the same
 * reason a pointer from GetBuffer must not be kept across a call that can grow the string.
 */
#include "xps/filter/framework/wide_string.h"

#include <algorithm>
#include <string>

#include "xps/filter/framework/text_functions.h"

namespace {

// Characters of text up to n or its terminator, whichever comes first.
size_t BoundedCount(const WCHAR* text, int n) {
  // n must not be negative, as the cast would turn it into a huge bound; AssignN has checked that
  // before it calls.
  size_t count = 0;
  while (count < static_cast<size_t>(n) && text[count] != 0)
    ++count;
  return count;
}

}  // namespace

CXDWideString::CXDWideString(const WCHAR* text) {
  Assign(text);
}

CXDWideString::CXDWideString(const WCHAR* text, int n) {
  if (n < 0)
    throw CXDException(E_INVALIDARG);
  AssignN(text, n);
}

CXDWideString::CXDWideString(const CXDWideString& other) {
  Assign(other.GetBuffer());
}

CXDWideString& CXDWideString::operator=(const WCHAR* text) {
  // The comparison avoids copying an equal text. It also means that null throws E_FAIL here,
  // whereas Assign ignores null and keeps the old text.
  if (NotEquals(text))
    Assign(text);
  return *this;
}

CXDWideString& CXDWideString::operator=(const CXDWideString& other) {
  // A string with no block is the empty text, never a null one.
  if (this != &other)
    *this = other.GetBuffer();
  return *this;
}

WCHAR* CXDWideString::GetBuffer() const {
  // Even this const call may allocate the first block, and so may throw; it does not return null.
  return block_.EnsureText();
}

UINT CXDWideString::GetCapacity() const {
  return block_.Capacity();
}

void CXDWideString::Reserve(size_t n) {
  block_.Reserve(n);
}

void CXDWideString::AssignN(const WCHAR* text, int n) {
  if (text == nullptr)
    return;
  if (n < 0)
    throw CXDException(E_INVALIDARG);
  if (block_.Contains(text)) {
    // The text is part of this string and would be overwritten while it is copied.
    const std::u16string copy(text, BoundedCount(text, n));
    // The copy lies outside the block, so this recursion goes only one level deep.
    AssignN(copy.c_str(), static_cast<int>(copy.size()));
    return;
  }
  const size_t count = static_cast<size_t>(n);
  Reserve(count);
  // CopyTextN writes nothing for n = 0, so without this the old text would stay.
  if (count == 0) {
    block_.Text()[0] = 0;
    return;
  }
  // Reserve made the capacity greater than count, so there is room for the terminator and the text
  // is not cut.
  CopyTextN(block_.Text(), GetCapacity(), text, count);
}

void CXDWideString::Assign(const WCHAR* text) {
  if (text == nullptr)
    return;
  const size_t length = WideLength(text);
  if (length > static_cast<size_t>(INT32_MAX))
    throw CXDException(E_OUTOFMEMORY);
  AssignN(text, static_cast<int>(length));
}

void CXDWideString::Append(const WCHAR* text) {
  // Appending a string to itself would overwrite the terminator that ends the source, and Reserve
  // could move the source away.
  if (block_.Contains(text)) {
    const std::u16string copy(text);
    Append(copy.c_str());
    return;
  }
  const size_t a = WideLength(text);
  // Makes the first block if there is none, which the use of Text() below relies on.
  const size_t b = static_cast<size_t>(GetLength());
  if (a > CXDStringBlock<WCHAR>::kMaxCapacity)
    throw CXDException(E_OUTOFMEMORY);
  // With 100 characters present and 60 to add, Reserve(160) doubles 128 to 256, leaving 156 places
  // after the old text for 60 characters and the terminator.
  Reserve(a + b);
  CopyTextN(block_.Text() + b, GetCapacity() - b, text, a);
}

void CXDWideString::Format(const WCHAR* format, ...) {
  va_list args;
  va_start(args, format);
  try {
    FormatV(format, args);
  } catch (...) {
    va_end(args);
    throw;
  }
  va_end(args);
}

void CXDWideString::FormatV(const WCHAR* format, va_list args) {
  block_.Format(format, args);
}

bool CXDWideString::Equals(const WCHAR* text) const {
  return CompareText(GetBuffer(), text) == 0;
}

bool CXDWideString::NotEquals(const WCHAR* text) const {
  return !Equals(text);
}

int CXDWideString::GetLength() const {
  try {
    return static_cast<int>(WideLength(GetBuffer()));
  } catch (const CXDException&) {
    // A first block that cannot be made reads as length 0, so callers outside a try block, such as
    // WriteUtf8ToPrintStream, get no CXDException from here.
    return 0;
  }
}

WCHAR CXDWideString::GetAt(int index) const {
  // An index equal to the length is allowed and gives the terminator.
  if (index < 0 || index > GetLength())
    throw CXDException(E_INVALIDARG);
  return GetBuffer()[index];
}

// Negative arguments count as 0, but a range past the end throws. Delete(1, 2) on "abcdef" moves
// "def" and its terminator to index 1, leaving "adef" and returning the new length 4.
int CXDWideString::Delete(int start, int count) {
  if (start < 0)
    start = 0;
  if (count < 0)
    count = 0;
  const int length = GetLength();
  // Added in 64 bits, because two large int values could overflow.
  if (static_cast<int64_t>(start) + count > length)
    throw CXDException(E_INVALIDARG);
  WCHAR* text = GetBuffer();
  // The tail moves down with its terminator.
  std::copy(text + start + count, text + length + 1, text + start);
  return length - count;
}

void CXDWideString::Truncate(int index) {
  if (index < 0)
    index = 0;
  // An index at or past the end changes nothing; the text is never lengthened.
  if (index < GetLength())
    GetBuffer()[index] = 0;
}

void CXDWideString::TrimRight() {
  const int length = GetLength();
  int end = length;
  const WCHAR* text = GetBuffer();
  while (end > 0 && IsWideSpace(text[end - 1]))
    --end;
  if (end < length)
    Truncate(end);
}

void CXDWideString::TrimLeft() {
  const WCHAR* text = GetBuffer();
  int count = 0;
  while (text[count] != 0 && IsWideSpace(text[count]))
    ++count;
  // The spaces are counted first so that the tail is moved only once.
  if (count > 0)
    Delete(0, count);
}

int CXDWideString::ReplaceAll(const WCHAR* pattern, const WCHAR* replacement) {
  if (pattern == nullptr || pattern[0] == 0)
    return 0;
  if (block_.Contains(pattern) || block_.Contains(replacement)) {
    const std::u16string patternCopy(pattern);
    const std::u16string replacementCopy(replacement != nullptr ? replacement : u"");
    return ReplaceAll(patternCopy.c_str(), replacementCopy.c_str());
  }
  if (replacement == nullptr)
    replacement = u"";
  const int p = static_cast<int>(WideLength(pattern));
  const int r = static_cast<int>(WideLength(replacement));
  int count = 0;
  // Steps over each whole hit, so hits do not overlap: "aa" is counted once in "aaa".
  for (int at = Find(pattern, 0); at >= 0; at = Find(pattern, at + p))
    ++count;
  if (count == 0)
    return 0;

  // For length 10 and three hits of a 2-character pattern replaced by 5 characters, this is 10 + 3
  // * 3 = 19.
  const int64_t newLength = static_cast<int64_t>(GetLength()) + static_cast<int64_t>(r - p) * count;
  if (newLength >= static_cast<int64_t>(CXDStringBlock<WCHAR>::kMaxCapacity)) {
    throw CXDException(E_OUTOFMEMORY);
  }
  // Growing to the final size before the loop keeps the block in place, so the text pointer stays
  // valid throughout.
  Reserve(static_cast<size_t>(newLength));
  WCHAR* text = block_.Text();
  int length = GetLength();
  // Continuing after the replacement keeps its own text from being searched: replacing "a" by "aa"
  // ends, and the hits are the same ones that were counted.
  for (int at = Find(pattern, 0); at >= 0; at = Find(pattern, at + r)) {
    // Move the rest, with its terminator, so that it starts r characters after the hit.
    if (r > p) {
      // The tail moves up over itself, so it is copied from its end; copying forwards would
      // overwrite characters not yet moved.
      std::copy_backward(text + at + p, text + length + 1, text + length + 1 + (r - p));
    } else if (r < p) {
      std::copy(text + at + p, text + length + 1, text + at + r);
    }
    std::copy(replacement, replacement + r, text + at);
    length += r - p;
  }
  return count;
}

int CXDWideString::Find(const WCHAR* pattern, int start) const {
  return FindSubstring(GetBuffer(), pattern, start);
}

CXDWideString CXDWideString::Mid(int start, int count) const {
  const int length = GetLength();
  // start may equal the length if count is 0, which gives an empty string.
  if (start < 0 || count < 0 || start > length || static_cast<int64_t>(start) + count > length) {
    throw CXDException(E_INVALIDARG);
  }
  return CXDWideString(GetBuffer() + start, count);
}

// The caller keeps position between calls, starting at 0, and stops when it becomes -1. For "a,b"
// split at ",", the calls give "a" with position 2, "b" with position 4, then an empty text with
// -1.
CXDWideString CXDWideString::Tokenize(const WCHAR* delimiter, int& position) const {
  if (position < 0)
    throw CXDException(E_INVALIDARG);
  CXDWideString result(u"");
  const int length = GetLength();
  const int d = static_cast<int>(WideLength(delimiter));
  if (d == 0) {
    if (position < length) {
      result.Assign(GetBuffer() + position);
    } else {
      position = -1;
    }
    return result;
  }
  // Skips whole runs of delimiters, so ",,a" gives "a" and no empty tokens before it.
  while (position <= length && Find(delimiter, position) == position)
    position += d;
  const int end = Find(delimiter, position);
  if (end >= 0) {
    result = Mid(position, end - position);
    position = end + d;
  } else if (position < length) {
    result.Assign(GetBuffer() + position);
    // Lies past the end of the text, so the next call finds nothing and sets -1.
    position = length + d;
  } else {
    position = -1;
  }
  return result;
}
