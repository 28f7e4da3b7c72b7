// An IPrintReadStreamFactory that gives a fresh stream over the same bytes each
// time (the base print ticket of the property bag).
#pragma once

#include <string>

#include "tests/support/fake_com_object.h"
#include "xps/platform/pipeline/print_stream.h"

namespace xps_test {

class FakeReadStreamFactory : public FakeComObject<IPrintReadStreamFactory> {
 public:
  static ComRef<FakeReadStreamFactory> Create(std::string bytes);

  explicit FakeReadStreamFactory(std::string bytes);

  HRESULT GetStream(IPrintReadStream** ppStream) override;

  // GetStream answers hr from now on; S_OK to stop.
  void FailGetStream(HRESULT hr) { failure_ = hr; }
  int streamsMade() const { return streamsMade_; }

 private:
  std::string bytes_;
  HRESULT failure_ = S_OK;
  int streamsMade_ = 0;
};

}  // namespace xps_test
