#include "xps/filter/filters/formc/user_temp_folder.h"

#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/text_functions.h"
#include "xps/platform/win32/environment.h"

namespace {

// The templates, tried in this order; one that expands to itself names a variable that
// is not set.
constexpr const WCHAR* kFolderTemplates[] = {u"%TMP%\\", u"%USERPROFILE%\\"};

}  // namespace

HRESULT GetUserTempFolder(HANDLE token, DWORD size, WCHAR* out) {
  if (out == nullptr)
    return E_POINTER;
  if (size > kUserTempFolderBuffer)
    return E_FAIL;
  for (const WCHAR* folderTemplate : kFolderTemplates) {
    WCHAR expanded[kUserTempFolderBuffer];
    if (!ExpandEnvironmentStringsForUserW(token, folderTemplate, expanded, size))
      return E_FAIL;
    if (CompareText(expanded, folderTemplate) == 0)
      continue;
    try {
      CopyTextN(out, size, expanded, WideLength(expanded));
    } catch (...) {
      return E_FAIL;
    }
    return S_OK;
  }
  return E_FAIL;
}
