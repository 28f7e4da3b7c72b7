// WideToDouble: wcstod for the framework's UTF-16 texts, on the C locale whatever the
// process locale (a point is the decimal separator).
#pragma once

#include "xps/platform/win32/types.h"

// Skips leading white space and converts the longest prefix that forms a number
// (decimal or hexadecimal, with an exponent, or an infinity or NaN). Overflow gives
// plus or minus HUGE_VAL. Text that does not start with a number gives 0, and *end is
// then text. end may be null; a null text gives 0.
double WideToDouble(const WCHAR* text, const WCHAR** end);
