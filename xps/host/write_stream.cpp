/*
 * Collects the written bytes in buffer_ and hands them to target_ in one step at Close. The first
 * failure stays in failure_: later writes return it, and Close then calls Fail on the target
 * instead of Replace.
 */
#include "xps/host/write_stream.h"

#include "xps/host/host_error.h"
#include "xps/host/host_limits.h"
#include "xps/platform/com/stream.h"

WriteStream::WriteStream(std::shared_ptr<PartContent> target) : target_(std::move(target)) {}

HRESULT WriteStream::QueryInterface(REFIID riid, void** ppv) {
  return QueryAmong<IPrintWriteStream>(riid, ppv);
}

HRESULT WriteStream::WriteBytes(const void* pvBuffer, ULONG cbBuffer, ULONG* pcbWritten) {
  // Set to zero first, so that every failing return below reports nothing written.
  if (pcbWritten != nullptr)
    *pcbWritten = 0;
  if (closed_)
    return E_UNEXPECTED;
  if (FAILED(failure_))
    return failure_;
  if (pvBuffer == nullptr && cbBuffer > 0)
    return E_POINTER;
  // Tested before Append, so a write that would pass the limit stores none of its bytes.
  if (buffer_.size() + cbBuffer > host_limits::kMaxPartBytes) {
    failure_ = STG_E_MEDIUMFULL;
    return failure_;
  }
  try {
    buffer_.Append(static_cast<const uint8_t*>(pvBuffer), cbBuffer);
  } catch (const HostError& error) {
    failure_ = error.code();
    target_->ReportWriteFailure(error.what(), error.code());
  } catch (const std::bad_alloc&) {
    failure_ = E_OUTOFMEMORY;
  }
  if (FAILED(failure_))
    return failure_;
  if (pcbWritten != nullptr)
    *pcbWritten = cbBuffer;
  return S_OK;
}

void WriteStream::Close() {
  if (closed_)
    return;
  closed_ = true;
  if (FAILED(failure_)) {
    target_->Fail(failure_);
    return;
  }
  try {
    target_->Replace(buffer_.Finish());
  } catch (const std::bad_alloc&) {
    target_->Fail(E_OUTOFMEMORY);
  }
}
