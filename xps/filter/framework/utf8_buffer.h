// CXDUtf8Buffer: the UTF-8 form of a CXDWideString, made for one write to a stream. It
// borrows the string and owns the converted bytes.
#pragma once

#include <memory>

#include "xps/filter/framework/wide_string.h"

class CXDUtf8Buffer {
 public:
  // A null source throws E_POINTER.
  explicit CXDUtf8Buffer(CXDWideString* source);
  CXDUtf8Buffer(const CXDUtf8Buffer&) = delete;
  CXDUtf8Buffer& operator=(const CXDUtf8Buffer&) = delete;
  ~CXDUtf8Buffer() = default;

  // Converts the source's text, without its terminator; the bytes stay owned by this
  // buffer until the next Convert. Lone surrogates become U+FFFD. E_POINTER for a null
  // out-pointer, E_FAIL for an empty text or a failed conversion, E_OUTOFMEMORY.
  HRESULT Convert(const BYTE** bytes, ULONG* count);

 private:
  CXDWideString* source_;
  std::unique_ptr<BYTE[]> bytes_;
};
