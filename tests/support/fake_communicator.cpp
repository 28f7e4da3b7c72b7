#include "tests/support/fake_communicator.h"

namespace xps_test {
namespace {

HRESULT HandOut(const ComRef<IUnknown>& object, HRESULT failure, void** out) {
  if (out == nullptr)
    return E_POINTER;
  *out = nullptr;
  if (FAILED(failure))
    return failure;
  *out = ComRef<IUnknown>(object).Detach();
  return S_OK;
}

}  // namespace

ComRef<FakeCommunicator> FakeCommunicator::Create(ComRef<IUnknown> reader,
                                                  ComRef<IUnknown> writer) {
  return Make<FakeCommunicator>(std::move(reader), std::move(writer));
}

FakeCommunicator::FakeCommunicator(ComRef<IUnknown> reader, ComRef<IUnknown> writer)
    : reader_(std::move(reader)), writer_(std::move(writer)) {}

HRESULT FakeCommunicator::RequestReader(void** ppIReader) {
  ++readerRequests_;
  return HandOut(reader_, readerFailure_, ppIReader);
}

HRESULT FakeCommunicator::RequestWriter(void** ppIWriter) {
  ++writerRequests_;
  return HandOut(writer_, writerFailure_, ppIWriter);
}

}  // namespace xps_test
