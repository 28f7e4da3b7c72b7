// ParseContextColor: whether a Fill, Stroke or Color value is a context colour
// ("ContextColor <profile URI> <numbers>"), and where the URI of its colour profile stands.
#pragma once

#include <cstdint>
#include <string_view>

#include "xps/platform/com/hresult.h"

// *isContext 0 for a value beginning with "#" or "sc#" (any case) or without
// "contextcolor " (any case); 1 with *profileUri the value's second token (tokens are
// split at blanks and commas), a view into value. E_POINTER for a null out; E_INVALIDARG
// for a value of three characters or fewer; E_FAIL for a context colour of fewer than two
// tokens. Nothing is copied: the value is read where it stands.
HRESULT ParseContextColor(std::u16string_view value,
                          int32_t* isContext,
                          std::u16string_view* profileUri);
