#include "tests/support/fake_write_stream.h"

#include <algorithm>

namespace xps_test {

ComRef<FakeWriteStream> FakeWriteStream::Create(std::function<void(const std::string&)> onClose) {
  return Make<FakeWriteStream>(std::move(onClose));
}

FakeWriteStream::FakeWriteStream(std::function<void(const std::string&)> onClose)
    : onClose_(std::move(onClose)) {}

HRESULT FakeWriteStream::WriteBytes(const void* pvBuffer, ULONG cbBuffer, ULONG* pcbWritten) {
  if (pcbWritten != nullptr)
    *pcbWritten = 0;
  if (pvBuffer == nullptr && cbBuffer > 0)
    return E_POINTER;
  if (closed()) {
    ++writesAfterClose_;
    return E_FAIL;
  }
  size_t count = cbBuffer;
  if (failAfter_ != std::string::npos) {
    if (content_.size() >= failAfter_)
      return failure_;
    count = std::min(count, failAfter_ - content_.size());
  }
  content_.append(static_cast<const char*>(pvBuffer), count);
  if (pcbWritten != nullptr)
    *pcbWritten = static_cast<ULONG>(count);
  return S_OK;
}

void FakeWriteStream::Close() {
  if (closeCount_++ == 0 && onClose_)
    onClose_(content_);
}

void FakeWriteStream::FailWritesAfter(size_t afterBytes, HRESULT hr) {
  failAfter_ = afterBytes;
  failure_ = hr;
}

}  // namespace xps_test
