#include "xps/filter/framework/impersonation_scope.h"

#include "xps/platform/win32/security.h"

CXDImpersonationScope::CXDImpersonationScope(HANDLE token) {
  impersonating_ = token != nullptr && ImpersonateLoggedOnUser(token) != FALSE;
}

CXDImpersonationScope::~CXDImpersonationScope() {
  Revert();
}

bool CXDImpersonationScope::Revert() {
  if (!impersonating_)
    return true;
  impersonating_ = false;
  return RevertToSelf() != FALSE;
}
