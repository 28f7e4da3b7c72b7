#include "tests/support/counting_manager_control.h"

namespace xps_test {

ComRef<CountingManagerControl> CountingManagerControl::Create() {
  return Make<CountingManagerControl>();
}

HRESULT CountingManagerControl::RequestShutdown(HRESULT hrReason, IImgErrorInfo* pReason) {
  std::u16string description;
  if (pReason != nullptr) {
    sawErrorInfo_.store(true);
    BSTR text = nullptr;
    if (SUCCEEDED(pReason->GetDescription(&text)) && text != nullptr)
      description.assign(text, SysStringLen(text));
    SysFreeString(text);
  }
  std::lock_guard<std::mutex> lock(mutex_);
  reasons_.push_back(hrReason);
  descriptions_.push_back(std::move(description));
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

std::vector<std::u16string> CountingManagerControl::shutdownDescriptions() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return descriptions_;
}

}  // namespace xps_test
