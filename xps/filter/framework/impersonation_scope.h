// CXDImpersonationScope: impersonates the job's user while it lives. The calling thread
// is reverted on every path out of the scope, also when an exception leaves it.
#pragma once

#include "xps/platform/win32/types.h"

class CXDImpersonationScope {
 public:
  // Impersonates the user of token; a null token impersonates nobody.
  explicit CXDImpersonationScope(HANDLE token);
  CXDImpersonationScope(const CXDImpersonationScope&) = delete;
  CXDImpersonationScope& operator=(const CXDImpersonationScope&) = delete;
  ~CXDImpersonationScope();

  bool IsImpersonating() const { return impersonating_; }
  // Ends the impersonation now; false when the thread could not be reverted.
  bool Revert();

 private:
  bool impersonating_ = false;
};
