// A write stream that records the size of every WriteBytes call, for tests of buffered
// writers. A call can be made to fail, or to take fewer bytes than it was given.
#pragma once

#include <string>
#include <vector>

#include "tests/support/fake_com_object.h"
#include "xps/platform/pipeline/print_stream.h"

namespace xps_test {

class ChunkRecordingWriteStream : public FakeComObject<IPrintWriteStream> {
 public:
  static ComRef<ChunkRecordingWriteStream> Create();

  HRESULT WriteBytes(const void* pvBuffer, ULONG cbBuffer, ULONG* pcbWritten) override;
  void Close() override { ++closeCount_; }

  // Call number `call` (0 for the first) answers hr and takes nothing.
  void FailCall(size_t call, HRESULT hr) {
    failCall_ = call;
    failure_ = hr;
  }
  // Call number `call` takes only `bytes` bytes and still answers S_OK.
  void ShortCall(size_t call, ULONG bytes) {
    shortCall_ = call;
    shortBytes_ = bytes;
  }

  // The sizes of the calls that took bytes, in order (failed calls are not listed).
  const std::vector<ULONG>& writes() const { return writes_; }
  size_t calls() const { return calls_; }
  const std::string& content() const { return content_; }
  int closeCount() const { return closeCount_; }

 private:
  std::vector<ULONG> writes_;
  std::string content_;
  size_t calls_ = 0;
  size_t failCall_ = static_cast<size_t>(-1);
  HRESULT failure_ = S_OK;
  size_t shortCall_ = static_cast<size_t>(-1);
  ULONG shortBytes_ = 0;
  int closeCount_ = 0;
};

}  // namespace xps_test
