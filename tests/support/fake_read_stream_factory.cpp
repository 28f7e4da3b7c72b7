#include "tests/support/fake_read_stream_factory.h"

#include "tests/support/fake_read_stream.h"

namespace xps_test {

ComRef<FakeReadStreamFactory> FakeReadStreamFactory::Create(std::string bytes) {
  return Make<FakeReadStreamFactory>(std::move(bytes));
}

FakeReadStreamFactory::FakeReadStreamFactory(std::string bytes) : bytes_(std::move(bytes)) {}

HRESULT FakeReadStreamFactory::GetStream(IPrintReadStream** ppStream) {
  if (ppStream == nullptr)
    return E_POINTER;
  *ppStream = nullptr;
  if (FAILED(failure_))
    return failure_;
  ++streamsMade_;
  *ppStream = FakeReadStream::Create(bytes_).Detach();
  return S_OK;
}

}  // namespace xps_test
