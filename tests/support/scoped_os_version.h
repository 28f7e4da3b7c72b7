// Sets the answer of GetVersionExW for one test and restores the default after.
#pragma once

#include "xps/platform/win32/types.h"

namespace xps_test {

class ScopedOsVersion {
 public:
  // servicePack null or empty: no service pack installed.
  ScopedOsVersion(DWORD major, DWORD minor, const WCHAR* servicePack = nullptr);
  ~ScopedOsVersion();
  ScopedOsVersion(const ScopedOsVersion&) = delete;
  ScopedOsVersion& operator=(const ScopedOsVersion&) = delete;

  // GetVersionExW fails while the returned object lives.
  static ScopedOsVersion Failing();

 private:
  explicit ScopedOsVersion(bool fail);
};

}  // namespace xps_test
