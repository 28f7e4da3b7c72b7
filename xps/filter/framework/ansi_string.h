// CXDAnsiString: the narrow twin of CXDWideString, for text in the ANSI code page. The
// same block layout with byte counts; failures are thrown as CXDException.
#pragma once

#include <cstdarg>

#include "xps/filter/framework/string_block.h"

class CXDAnsiString {
 public:
  CXDAnsiString() = default;
  // Converts a wide text to the ANSI code page; a character without a form there throws
  // E_FAIL. A null or empty text gives a string with no block.
  explicit CXDAnsiString(const WCHAR* text);
  CXDAnsiString(const CXDAnsiString&) = delete;
  CXDAnsiString& operator=(const CXDAnsiString&) = delete;
  CXDAnsiString(CXDAnsiString&&) noexcept = default;
  CXDAnsiString& operator=(CXDAnsiString&&) noexcept = default;
  ~CXDAnsiString() = default;

  // The text; makes the first (empty) block when there is none yet.
  char* GetBuffer() const;
  // Capacity in bytes, counting the terminator. No block: throws E_PENDING.
  UINT GetCapacity() const;
  void Reserve(size_t n);
  int GetLength() const;

  // Narrow printf-style formatting with Windows meanings (%ws takes a wide argument, see
  // printf_format.h). A null format or one that cannot be formatted throws E_INVALIDARG.
  void Format(const char* format, ...);
  void FormatV(const char* format, va_list args);

 private:
  mutable CXDStringBlock<char> block_;
};
