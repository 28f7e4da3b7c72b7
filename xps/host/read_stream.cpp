/*
 * Reads from a fixed run of bytes at a position that Seek sets and ReadBytes advances. Failures
 * come back as HRESULTs and leave the position where it was.
 */
#include "xps/host/read_stream.h"

#include <algorithm>

#include "xps/host/host_error.h"
#include "xps/platform/com/stream.h"

ReadStream::ReadStream(PartContent::BytesRef bytes) : bytes_(std::move(bytes)) {}

HRESULT ReadStream::QueryInterface(REFIID riid, void** ppv) {
  return QueryAmong<IPrintReadStream>(riid, ppv);
}

HRESULT ReadStream::Seek(LONGLONG dlibMove, DWORD dwOrigin, ULONGLONG* plibNewPosition) {
  LONGLONG base = 0;
  switch (dwOrigin) {
    case STREAM_SEEK_SET:
      break;
    case STREAM_SEEK_CUR:
      base = static_cast<LONGLONG>(position_);
      break;
    case STREAM_SEEK_END:
      base = static_cast<LONGLONG>(bytes_->size());
      break;
    default:
      return STG_E_INVALIDFUNCTION;
  }
  LONGLONG target = 0;
  // With 100 bytes, -10 from the end gives 90, while -1 from the start is refused. A target past
  // the end, such as 150, is accepted.
  if (__builtin_add_overflow(base, dlibMove, &target) || target < 0) {
    return STG_E_INVALIDFUNCTION;
  }
  position_ = static_cast<ULONGLONG>(target);
  if (plibNewPosition != nullptr)
    *plibNewPosition = position_;
  return S_OK;
}

HRESULT ReadStream::ReadBytes(void* pvBuffer,
                              ULONG cbRequested,
                              ULONG* pcbRead,
                              BOOL* pbEndOfFile) {
  if (pvBuffer == nullptr && cbRequested > 0)
    return E_POINTER;
  if (pcbRead != nullptr)
    *pcbRead = 0;
  const ULONGLONG size = bytes_->size();
  // The test keeps the unsigned subtraction from wrapping when Seek went past the end: at 150 of
  // 100 nothing is available, and the read succeeds with 0 bytes.
  const ULONGLONG available = position_ < size ? size - position_ : 0;
  const ULONG count = static_cast<ULONG>(std::min<ULONGLONG>(available, cbRequested));
  if (count > 0) {
    // Exceptions must not cross the COM interface, so the error's code is returned; pcbRead is
    // already 0 by then.
    try {
      bytes_->ReadAt(position_, static_cast<uint8_t*>(pvBuffer), count);
    } catch (const HostError& error) {
      return error.code();
    }
  }
  position_ += count;
  if (pcbRead != nullptr)
    *pcbRead = count;
  // Judged after the move, so the read that takes the last byte already reports the end: 10 bytes
  // from 90 of 100 give TRUE.
  if (pbEndOfFile != nullptr)
    *pbEndOfFile = position_ >= size ? TRUE : FALSE;
  return S_OK;
}
