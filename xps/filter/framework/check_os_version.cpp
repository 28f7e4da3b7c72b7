#include "xps/filter/framework/check_os_version.h"

#include "xps/platform/win32/version.h"

BOOL CheckOsVersion() {
  OSVERSIONINFOW info = {};
  info.dwOSVersionInfoSize = sizeof(info);
  if (!GetVersionExW(&info))
    return FALSE;
  return info.dwMajorVersion > 5 && info.szCSDVersion[0] == 0 ? TRUE : FALSE;
}
