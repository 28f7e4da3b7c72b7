#include "tests/support/fake_read_stream.h"

#include <algorithm>
#include <cstring>

#include "xps/platform/com/stream.h"

namespace xps_test {

ComRef<FakeReadStream> FakeReadStream::Create(std::string bytes) {
  return Make<FakeReadStream>(std::move(bytes));
}

FakeReadStream::FakeReadStream(std::string bytes) : bytes_(std::move(bytes)) {}

HRESULT FakeReadStream::Seek(LONGLONG dlibMove, DWORD dwOrigin, ULONGLONG* plibNewPosition) {
  LONGLONG base = 0;
  switch (dwOrigin) {
    case STREAM_SEEK_SET:
      break;
    case STREAM_SEEK_CUR:
      base = static_cast<LONGLONG>(position_);
      break;
    case STREAM_SEEK_END:
      base = static_cast<LONGLONG>(bytes_.size());
      break;
    default:
      return STG_E_INVALIDFUNCTION;
  }
  const LONGLONG target = base + dlibMove;
  if (target < 0)
    return STG_E_INVALIDFUNCTION;
  position_ = static_cast<size_t>(target);
  if (plibNewPosition != nullptr)
    *plibNewPosition = position_;
  return S_OK;
}

HRESULT FakeReadStream::ReadBytes(void* pvBuffer,
                                  ULONG cbRequested,
                                  ULONG* pcbRead,
                                  BOOL* pbEndOfFile) {
  if (pcbRead != nullptr)
    *pcbRead = 0;
  if (pbEndOfFile != nullptr)
    *pbEndOfFile = FALSE;
  if (pvBuffer == nullptr && cbRequested > 0)
    return E_POINTER;
  if (failAfter_ != std::string::npos && position_ >= failAfter_)
    return failure_;
  size_t count = position_ < bytes_.size() ? bytes_.size() - position_ : 0;
  count = std::min<size_t>(count, cbRequested);
  if (readLimit_ > 0)
    count = std::min<size_t>(count, readLimit_);
  if (failAfter_ != std::string::npos)
    count = std::min(count, failAfter_ - position_);
  if (count > 0)
    std::memcpy(pvBuffer, bytes_.data() + position_, count);
  position_ += count;
  if (pcbRead != nullptr)
    *pcbRead = static_cast<ULONG>(count);
  if (pbEndOfFile != nullptr)
    *pbEndOfFile = position_ >= bytes_.size() ? TRUE : FALSE;
  return S_OK;
}

void FakeReadStream::FailReadsAfter(size_t afterBytes, HRESULT hr) {
  failAfter_ = afterBytes;
  failure_ = hr;
}

}  // namespace xps_test
