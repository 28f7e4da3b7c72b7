#include "xps/filter/framework/ansi_string.h"

#include <cstring>

#include "xps/filter/framework/text_functions.h"

CXDAnsiString::CXDAnsiString(const WCHAR* text) {
  const size_t length = WideLength(text);
  if (length == 0)
    return;
  Reserve(length);
  WideToAnsi(block_.Text(), GetCapacity(), text, length);
}

char* CXDAnsiString::GetBuffer() const {
  return block_.EnsureText();
}

UINT CXDAnsiString::GetCapacity() const {
  return block_.Capacity();
}

void CXDAnsiString::Reserve(size_t n) {
  block_.Reserve(n);
}

int CXDAnsiString::GetLength() const {
  try {
    return static_cast<int>(std::strlen(GetBuffer()));
  } catch (const CXDException&) {
    return 0;
  }
}

void CXDAnsiString::Format(const char* format, ...) {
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

void CXDAnsiString::FormatV(const char* format, va_list args) {
  block_.Format(format, args);
}
