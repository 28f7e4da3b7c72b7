// CXDWideString: the framework's growable wide-character string, with which markup, XPath
// queries, part names and numbers are built. The text lives in one block on the process
// heap (see CXDStringBlock); a string that has no block yet reads as empty and makes its
// first block when the text is needed. Failures are thrown as CXDException. Not
// thread-safe: one thread uses a string at a time.
#pragma once

#include <cstdarg>

#include "xps/filter/framework/string_block.h"

class CXDWideString {
 public:
  CXDWideString() = default;
  // A null text gives a string with no block.
  CXDWideString(const WCHAR* text);  // NOLINT: converting, as callers pass literals
  // n < 0 throws E_INVALIDARG.
  CXDWideString(const WCHAR* text, int n);
  CXDWideString(const CXDWideString& other);
  CXDWideString(CXDWideString&& other) noexcept = default;
  ~CXDWideString() = default;

  CXDWideString& operator=(const WCHAR* text);
  CXDWideString& operator=(const CXDWideString& other);
  CXDWideString& operator=(CXDWideString&& other) noexcept = default;

  // The text; makes the first (empty) block when there is none yet.
  WCHAR* GetBuffer() const;
  // Capacity in characters, counting the terminator. No block: throws E_PENDING.
  UINT GetCapacity() const;
  // Makes the capacity greater than n; the text stays.
  void Reserve(size_t n);

  // Replace the content with text (n characters of it for AssignN, fewer when it ends
  // earlier). A null text leaves the string as it is.
  void AssignN(const WCHAR* text, int n);
  void Assign(const WCHAR* text);
  // A null text appends nothing.
  void Append(const WCHAR* text);

  // printf-style formatting with Windows meanings (see printf_format.h). A null format or
  // one that cannot be formatted throws E_INVALIDARG; the content is then unchanged.
  void Format(const WCHAR* format, ...);
  void FormatV(const WCHAR* format, va_list args);

  // A null text throws E_FAIL.
  bool Equals(const WCHAR* text) const;
  bool NotEquals(const WCHAR* text) const;

  int GetLength() const;
  // index = length gives the terminator; outside 0..length throws E_INVALIDARG.
  WCHAR GetAt(int index) const;
  // Negative start or count counts as 0; start + count beyond the length throws
  // E_INVALIDARG. Returns the new length.
  int Delete(int start, int count);
  void Truncate(int index);
  void TrimRight();
  void TrimLeft();
  // Replaces every non-overlapping occurrence of pattern, left to right; text brought in
  // by a replacement is not searched again. Returns the number of replacements; an empty
  // or null pattern replaces nothing.
  int ReplaceAll(const WCHAR* pattern, const WCHAR* replacement);
  int Find(const WCHAR* pattern, int start) const;
  CXDWideString Mid(int start, int count) const;
  // Splits at a delimiter matched as a whole string; position is the caller's cursor,
  // 0 at first and -1 once the text is used up.
  CXDWideString Tokenize(const WCHAR* delimiter, int& position) const;

 private:
  // Reading a string with no block makes its first block, so the block is mutable.
  mutable CXDStringBlock<WCHAR> block_;
};
