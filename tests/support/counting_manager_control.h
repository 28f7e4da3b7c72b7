// An IPrintPipelineManagerControl that counts FilterFinished and records every
// RequestShutdown reason. Safe to call from several threads at once.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/fake_com_object.h"
#include "xps/platform/pipeline/pipeline_filter.h"

namespace xps_test {

class CountingManagerControl : public FakeComObject<IPrintPipelineManagerControl> {
 public:
  static ComRef<CountingManagerControl> Create();

  HRESULT RequestShutdown(HRESULT hrReason, IImgErrorInfo* pReason) override;
  HRESULT FilterFinished() override;

  int finishedCount() const { return finished_.load(); }
  std::vector<HRESULT> shutdownReasons() const;
  // The words of each shutdown request, in order; empty for one that came without any.
  std::vector<std::u16string> shutdownDescriptions() const;
  // Whether an error-info object came with any shutdown request.
  bool sawErrorInfo() const { return sawErrorInfo_.load(); }

 private:
  std::atomic<int> finished_{0};
  std::atomic<bool> sawErrorInfo_{false};
  mutable std::mutex mutex_;
  std::vector<HRESULT> reasons_;
  std::vector<std::u16string> descriptions_;
};

}  // namespace xps_test
