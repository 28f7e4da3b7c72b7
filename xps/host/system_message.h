// The text the system gives for an HRESULT, as its message tables have it, so
// that a failure reads "0x80004005: Unspecified error" rather than a bare number.
#pragma once

#include <string>

#include "xps/platform/com/hresult.h"

namespace system_message {

// The message for code; for a code the tables do not hold, the Win32 error or
// facility it carries.
std::string Of(HRESULT code);

// "0x80004005: Unspecified error"
std::string Describe(HRESULT code);

}  // namespace system_message
