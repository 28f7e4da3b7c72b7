// ExpandEnvironmentStringsForUserW over the job user's environment. The host runs as
// that user, so the user's environment is the process's own; only the two variables that
// name the user's folders are expanded: %TMP% (TMPDIR, else TMP) and %USERPROFILE%
// (HOME). Any other "%NAME%", and a variable that is not set, stays as written, as on
// Windows.
#pragma once

#include "xps/platform/win32/types.h"

// FALSE with ERROR_INVALID_HANDLE for a token that the host did not issue (also null),
// ERROR_INSUFFICIENT_BUFFER when the expansion and its terminator do not fit in size
// characters, ERROR_INVALID_PARAMETER for a null text or destination.
BOOL ExpandEnvironmentStringsForUserW(HANDLE token,
                                      const WCHAR* source,
                                      WCHAR* destination,
                                      DWORD size);
