/*
 * Each public function checks its arguments and wraps its stream's write method in a lambda;
 * ConvertAndWrite makes the bytes and WriteAll repeats the write until all are taken.
 */
#include "xps/filter/framework/utf8_output.h"

#include "xps/filter/framework/utf8_buffer.h"

namespace {

// Writes all count bytes with write(bytes, count, &written), continuing after short writes.
template <class WriteFunction>
HRESULT WriteAll(const BYTE* bytes, ULONG count, WriteFunction write) {
  while (count > 0) {
    ULONG written = 0;
    RETURN_IF_FAILED(write(bytes, count, &written));
    // Zero progress would loop forever, and a count above the request would wrap the unsigned
    // remainder. If 4 of 10 bytes are taken, the next call gets the other 6.
    if (written == 0 || written > count)
      return E_FAIL;
    bytes += written;
    count -= written;
  }
  return S_OK;
}

template <class WriteFunction>
HRESULT ConvertAndWrite(CXDWideString* text, WriteFunction write) {
  try {
    // Owns the bytes, so it has to live until WriteAll is done.
    CXDUtf8Buffer buffer(text);
    const BYTE* bytes = nullptr;
    ULONG count = 0;
    RETURN_IF_FAILED(buffer.Convert(&bytes, &count));
    return WriteAll(bytes, count, write);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

}  // namespace

HRESULT WriteUtf8ToStream(CXDWideString* text, ISequentialStream* stream) {
  if (text == nullptr || stream == nullptr)
    return E_POINTER;
  return ConvertAndWrite(text, [stream](const BYTE* bytes, ULONG count, ULONG* written) {
    return stream->Write(bytes, count, written);
  });
}

HRESULT WriteUtf8ToPrintStream(CXDWideString* text, IPrintWriteStream* stream) {
  if (text == nullptr || stream == nullptr)
    return E_POINTER;
  // Answered here because Convert fails for an empty text, as WriteUtf8ToStream does.
  if (text->GetLength() == 0)
    return S_OK;
  return ConvertAndWrite(text, [stream](const BYTE* bytes, ULONG count, ULONG* written) {
    return stream->WriteBytes(bytes, count, written);
  });
}
