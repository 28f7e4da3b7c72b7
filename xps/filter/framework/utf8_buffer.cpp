/*
 * Converts a borrowed string in two passes, one to measure and one to fill a block of exactly that
 * size, which it keeps for the caller to read.
 */
#include "xps/filter/framework/utf8_buffer.h"

#include "xps/filter/framework/new_owned.h"
#include "xps/platform/win32/code_page.h"

CXDUtf8Buffer::CXDUtf8Buffer(CXDWideString* source) : source_(source) {
  if (source == nullptr)
    throw CXDException(E_POINTER);
}

HRESULT CXDUtf8Buffer::Convert(const BYTE** bytes, ULONG* count) {
  if (bytes == nullptr || count == nullptr)
    return E_POINTER;
  // Frees the earlier result first, so pointers from a previous Convert end here even if this one
  // fails.
  bytes_.reset();
  try {
    const WCHAR* text = source_->GetBuffer();
    const int length = source_->GetLength();
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (n <= 0)
      return E_FAIL;
    RETURN_IF_FAILED(NewOwnedBytes(static_cast<size_t>(n), &bytes_));
    if (WideCharToMultiByte(CP_UTF8, 0, text, length, reinterpret_cast<char*>(bytes_.get()), n,
                            nullptr, nullptr) != n) {
      // The out-parameters are set only after this check, so a failure leaves them unchanged.
      bytes_.reset();
      return E_FAIL;
    }
    *bytes = bytes_.get();
    *count = static_cast<ULONG>(n);
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}
