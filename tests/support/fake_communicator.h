// An IInterFilterCommunicator that hands out the reader and writer it was given
// (objects of any kind, to test a reader or writer of the wrong kind).
#pragma once

#include "tests/support/fake_com_object.h"
#include "xps/platform/pipeline/pipeline_filter.h"

namespace xps_test {

class FakeCommunicator : public FakeComObject<IInterFilterCommunicator> {
 public:
  static ComRef<FakeCommunicator> Create(ComRef<IUnknown> reader, ComRef<IUnknown> writer);

  FakeCommunicator(ComRef<IUnknown> reader, ComRef<IUnknown> writer);

  HRESULT RequestReader(void** ppIReader) override;
  HRESULT RequestWriter(void** ppIWriter) override;

  // The next requests answer hr and hand out nothing; S_OK to stop.
  void FailReader(HRESULT hr) { readerFailure_ = hr; }
  void FailWriter(HRESULT hr) { writerFailure_ = hr; }

  int readerRequests() const { return readerRequests_; }
  int writerRequests() const { return writerRequests_; }

 private:
  ComRef<IUnknown> reader_;
  ComRef<IUnknown> writer_;
  HRESULT readerFailure_ = S_OK;
  HRESULT writerFailure_ = S_OK;
  int readerRequests_ = 0;
  int writerRequests_ = 0;
};

}  // namespace xps_test
