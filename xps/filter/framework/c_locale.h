// The C locale, for number text that must read and write with a point whatever locale
// the process runs in.
#pragma once

#include <locale.h>

// Made once for the process; (locale_t)0 when it cannot be made.
locale_t CLocale();
