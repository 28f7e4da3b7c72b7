// GetUserTempFolder: the temporary folder of the job's user, from the user's own
// environment: %TMP%, else %USERPROFILE%, each followed by a folder separator.
#pragma once

#include "xps/platform/win32/types.h"

// Characters the expansion may take, the terminator included.
constexpr DWORD kUserTempFolderBuffer = 260;

// Writes the folder into out, a buffer of size characters. E_FAIL when size exceeds
// kUserTempFolderBuffer, when neither variable is set for the user, when the expansion
// fails (a token the pipeline did not issue) or does not fit in size characters.
HRESULT GetUserTempFolder(HANDLE token, DWORD size, WCHAR* out);
