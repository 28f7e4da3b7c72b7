/*
 * The destructor goes back to the default, not to an earlier object's answer, so these objects are
 * not meant to nest.
 */
#include "tests/support/scoped_os_version.h"

#include "xps/platform/win32/version.h"

namespace xps_test {

ScopedOsVersion::ScopedOsVersion(DWORD major, DWORD minor, const WCHAR* servicePack) {
  SetVersionForTesting(major, minor, servicePack);
}

ScopedOsVersion::ScopedOsVersion(bool fail) {
  SetVersionFailureForTesting(fail);
}

ScopedOsVersion::~ScopedOsVersion() {
  ResetVersionForTesting();
}

// The class cannot be copied; the result is built directly in the caller's object.
ScopedOsVersion ScopedOsVersion::Failing() {
  return ScopedOsVersion(true);
}

}  // namespace xps_test
