#include "xps/filter/framework/ansi_string.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "xps/filter/framework/printf_format.h"
#include "xps/filter/framework/text_functions.h"

CXDAnsiString::CXDAnsiString(const WCHAR* text) {
  const size_t length = WideLength(text);
  if (length == 0)
    return;
  Reserve(length);
  WideToAnsi(block_.Text(), GetCapacity(), text, length);
}

char* CXDAnsiString::GetBuffer() const {
  if (block_.Text() == nullptr)
    block_.Reserve(1);
  return block_.Text();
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
  if (format == nullptr)
    throw CXDException(E_INVALIDARG);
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
  if (format == nullptr)
    throw CXDException(E_INVALIDARG);
  std::string text;
  if (!FormatPrintfV(text, format, args))
    throw CXDException(E_INVALIDARG);
  if (text.size() >= CXDStringBlock<char>::kMaxCapacity)
    throw CXDException(E_OUTOFMEMORY);
  Reserve(text.size());
  std::copy(text.begin(), text.end(), block_.Text());
  block_.Text()[text.size()] = 0;
}
