// The current time as a FILETIME.
#pragma once

#include "xps/platform/com/hresult.h"

HRESULT CoFileTimeNow(FILETIME* now);
