#include "tests/support/counting_manager_control.h"

namespace xps_test {

ComRef<CountingManagerControl> CountingManagerControl::Create() {
  return Make<CountingManagerControl>();
}

HRESULT CountingManagerControl::RequestShutdown(HRESULT hrReason, IImgErrorInfo* pReason) {
  if (pReason != nullptr)
    sawErrorInfo_.store(true);
  std::lock_guard<std::mutex> lock(mutex_);
  reasons_.push_back(hrReason);
  return S_OK;
}

HRESULT CountingManagerControl::FilterFinished() {
  finished_.fetch_add(1);
  return S_OK;
}

std::vector<HRESULT> CountingManagerControl::shutdownReasons() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return reasons_;
}

}  // namespace xps_test
