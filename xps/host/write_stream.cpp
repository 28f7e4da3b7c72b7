#include "xps/host/write_stream.h"

#include "xps/host/host_limits.h"
#include "xps/platform/com/stream.h"

WriteStream::WriteStream(std::shared_ptr<PartContent> target)
    : target_(std::move(target)), bytes_(std::make_shared<PartContent::Bytes>()) {}

HRESULT WriteStream::QueryInterface(REFIID riid, void** ppv) {
  return QueryAmong<IPrintWriteStream>(riid, ppv);
}

HRESULT WriteStream::WriteBytes(const void* pvBuffer, ULONG cbBuffer, ULONG* pcbWritten) {
  if (pcbWritten != nullptr)
    *pcbWritten = 0;
  if (closed_)
    return E_UNEXPECTED;
  if (pvBuffer == nullptr && cbBuffer > 0)
    return E_POINTER;
  if (bytes_->size() + cbBuffer > host_limits::kMaxPartBytes)
    return STG_E_MEDIUMFULL;
  const auto* begin = static_cast<const uint8_t*>(pvBuffer);
  try {
    bytes_->insert(bytes_->end(), begin, begin + cbBuffer);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  if (pcbWritten != nullptr)
    *pcbWritten = cbBuffer;
  return S_OK;
}

void WriteStream::Close() {
  if (closed_)
    return;
  closed_ = true;
  bytes_->shrink_to_fit();
  target_->Replace(std::move(bytes_));
}
