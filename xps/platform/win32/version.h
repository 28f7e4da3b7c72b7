// GetVersionExW with an answer that tests can set.
#pragma once

#include "xps/platform/win32/types.h"

struct OSVERSIONINFOW {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  WCHAR szCSDVersion[128];
};

// Fills info when its size field is set; FALSE otherwise or when the injected answer fails.
BOOL GetVersionExW(OSVERSIONINFOW* info);

// The answer GetVersionExW gives by default: Windows 10, no service pack.
void SetVersionForTesting(DWORD major, DWORD minor, const WCHAR* servicePack);
void SetVersionFailureForTesting(bool fail);
void ResetVersionForTesting();
