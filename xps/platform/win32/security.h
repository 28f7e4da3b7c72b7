// Impersonation of the job's user. The host runs as that user, so a token is a
// handle the host issued for the invoking user and impersonating it changes nothing;
// an unknown or missing token fails.
#pragma once

#include "xps/platform/win32/types.h"

// A user token handle is the address of one of these, owned by the host.
class UserToken {
 public:
  static constexpr uint32_t kMarker = 0x4E4B4F54;  // "TOKN"

  UserToken() = default;
  UserToken(const UserToken&) = delete;
  UserToken& operator=(const UserToken&) = delete;
  ~UserToken() { marker_ = 0; }

  uint32_t marker() const { return marker_; }
  HANDLE handle() { return this; }

 private:
  uint32_t marker_ = kMarker;
};

// FALSE for a null or foreign handle. Impersonation is per thread.
BOOL ImpersonateLoggedOnUser(HANDLE token);
// Ends the calling thread's impersonation; TRUE also when there was none.
BOOL RevertToSelf();
// Whether the calling thread is impersonating (for tests).
bool IsImpersonating();
