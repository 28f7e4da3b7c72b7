// A part's write stream that records the bytes written and the calls to Close.
#pragma once

#include <functional>
#include <string>

#include "tests/support/fake_com_object.h"
#include "xps/platform/pipeline/print_stream.h"

namespace xps_test {

class FakeWriteStream : public FakeComObject<IPrintWriteStream> {
 public:
  // onClose, when given, receives the content at the first Close (a part takes it over).
  static ComRef<FakeWriteStream> Create(std::function<void(const std::string&)> onClose = {});

  explicit FakeWriteStream(std::function<void(const std::string&)> onClose);

  HRESULT WriteBytes(const void* pvBuffer, ULONG cbBuffer, ULONG* pcbWritten) override;
  void Close() override;

  // Writes fail with hr once `afterBytes` bytes have been written.
  void FailWritesAfter(size_t afterBytes, HRESULT hr);

  const std::string& content() const { return content_; }
  int closeCount() const { return closeCount_; }
  bool closed() const { return closeCount_ > 0; }
  // Writes that came after Close (always a fault of the caller).
  int writesAfterClose() const { return writesAfterClose_; }

 private:
  std::function<void(const std::string&)> onClose_;
  std::string content_;
  int closeCount_ = 0;
  int writesAfterClose_ = 0;
  size_t failAfter_ = std::string::npos;
  HRESULT failure_ = S_OK;
};

}  // namespace xps_test
