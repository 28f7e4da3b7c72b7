// Milliseconds since the system started, with a clock that tests can set.
#pragma once

#include <ctime>

#include "xps/platform/win32/types.h"

DWORD GetTickCount();

// Fixes GetTickCount and the seconds that part names use (for tests); reset with false.
void SetClockForTesting(bool fixed, DWORD tickCount, time_t seconds);
// time(NULL), or the fixed seconds.
time_t CurrentTimeSeconds();
