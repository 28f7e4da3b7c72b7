/*
 * Tracks impersonation as one flag per thread, set only after the token's marker matches; a
 * refused token leaves the flag unchanged.
 */
#include "xps/platform/win32/security.h"

namespace {
thread_local bool g_impersonating = false;
}

BOOL ImpersonateLoggedOnUser(HANDLE token) {
  if (token == nullptr) return FALSE;
  if (static_cast<UserToken*>(token)->marker() != UserToken::kMarker) return FALSE;
  g_impersonating = true;
  return TRUE;
}

BOOL RevertToSelf() {
  g_impersonating = false;
  return TRUE;
}

bool IsImpersonating() { return g_impersonating; }
