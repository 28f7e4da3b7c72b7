/*
 * Keeps a nesting count and an apartment kind per thread, while the forced failure is shared by
 * all threads.
 */
#include "xps/platform/com/apartment.h"

#include <atomic>

namespace {

thread_local int g_initCount = 0;
thread_local DWORD g_apartment = 0;

// The apartment kind named by the flags of CoInitializeEx.
DWORD ApartmentOf(DWORD coInit) {
  return coInit & COINIT_APARTMENTTHREADED;
}

std::atomic<HRESULT> g_forcedFailure{S_OK};

}  // namespace

HRESULT CoInitializeEx(void*, DWORD coInit) {
  const HRESULT forced = g_forcedFailure.load();
  // A forced failure leaves the count untouched, so it needs no matching CoUninitialize.
  if (FAILED(forced)) return forced;
  const DWORD apartment = ApartmentOf(coInit);
  // Once the count is back to 0, either kind is accepted.
  if (g_initCount > 0 && g_apartment != apartment)
    return RPC_E_CHANGED_MODE;
  g_apartment = apartment;
  return g_initCount++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
  if (g_initCount > 0) --g_initCount;
}

int CoInitializeCountForThread() { return g_initCount; }

void SetCoInitializeFailureForTesting(HRESULT hr) { g_forcedFailure.store(hr); }
