// The Windows version test that decides, when a run fails, whether the job is deleted
// (TRUE) or the pipeline is only asked to shut down (FALSE).
#pragma once

#include "xps/platform/win32/types.h"

// TRUE when GetVersionExW succeeds with a major version above 5 and no service pack.
BOOL CheckOsVersion();
