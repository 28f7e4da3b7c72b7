/*
 * Counts the call, then runs its action, which can therefore still add parts or set a failure for
 * this same call. A failure leaves next_ alone, so a later call hands out that part.
 */
#include "tests/support/scripted_provider.h"

namespace xps_test {

ComRef<ScriptedProvider> ScriptedProvider::Create() {
  return Make<ScriptedProvider>();
}

HRESULT ScriptedProvider::GetXpsPart(IUnknown** ppIUnknown) {
  const size_t call = calls_++;
  auto action = actions_.find(call);
  if (action != actions_.end())
    action->second();
  if (ppIUnknown == nullptr)
    return E_POINTER;
  *ppIUnknown = nullptr;
  auto failure = failures_.find(call);
  if (failure != failures_.end())
    return failure->second;
  if (next_ < parts_.size())
    *ppIUnknown = ComRef<IUnknown>(parts_[next_++]).Detach();
  return S_OK;
}

}  // namespace xps_test
