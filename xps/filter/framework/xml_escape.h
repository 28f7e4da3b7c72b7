// XmlEscape: makes a text safe inside a double-quoted attribute value or as character
// data. The SAX reader hands values over with their references resolved, so every value
// written back into markup goes through this.
#pragma once

#include "xps/platform/com/bstr.h"
#include "xps/platform/com/hresult.h"

// Replaces "&", "<", ">", the double quote and "'" in *value by their entities ("&"
// first, so the entities brought in are not escaped again). A null or empty string is
// left as it is; the old BSTR is freed once the new one exists. value null: E_POINTER.
HRESULT XmlEscape(BSTR* value);
