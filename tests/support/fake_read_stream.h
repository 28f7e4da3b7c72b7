// A part's read stream over bytes held in memory.
#pragma once

#include <string>

#include "tests/support/fake_com_object.h"
#include "xps/platform/pipeline/print_stream.h"

namespace xps_test {

class FakeReadStream : public FakeComObject<IPrintReadStream> {
 public:
  static ComRef<FakeReadStream> Create(std::string bytes);

  explicit FakeReadStream(std::string bytes);

  HRESULT Seek(LONGLONG dlibMove, DWORD dwOrigin, ULONGLONG* plibNewPosition) override;
  HRESULT ReadBytes(void* pvBuffer, ULONG cbRequested, ULONG* pcbRead, BOOL* pbEndOfFile) override;

  // Each read gives at most this many bytes, to show that callers loop.
  void LimitReadSize(ULONG bytes) { readLimit_ = bytes; }
  // Reads after the first `afterBytes` bytes fail with hr.
  void FailReadsAfter(size_t afterBytes, HRESULT hr);

  size_t position() const { return position_; }

 private:
  std::string bytes_;
  size_t position_ = 0;
  ULONG readLimit_ = 0;
  size_t failAfter_ = std::string::npos;
  HRESULT failure_ = S_OK;
};

}  // namespace xps_test
