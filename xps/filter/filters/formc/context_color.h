// ParseContextColor: whether a Fill, Stroke or Color value is a context colour
// ("ContextColor <profile URI> <numbers>"), and the URI of its colour profile.
#pragma once

#include <cstdint>

#include "xps/platform/com/bstr.h"

// *isContext 0 for a value beginning with "#" or "sc#" (any case) or without
// "contextcolor " (any case); 1 with *profileUri a new string, the value's second token
// (tokens are split at blanks and commas). E_POINTER for a null out; E_INVALIDARG for a
// value of three characters or fewer; E_FAIL for a context colour of fewer than two
// tokens.
HRESULT ParseContextColor(const WCHAR* value, int32_t* isContext, BSTR* profileUri);
