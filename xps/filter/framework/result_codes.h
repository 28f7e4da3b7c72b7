// HRESULT codes that the filters speak of by name, beside the platform's own.
#pragma once

#include "xps/platform/com/hresult.h"

// Something asked for is not there (0x80070490): a feature, option or value that a print
// ticket does not hold, a part without a print ticket of its own. The readers' callers
// turn it into a default; the host keeps its own name for it.
inline constexpr HRESULT kNotFound = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
