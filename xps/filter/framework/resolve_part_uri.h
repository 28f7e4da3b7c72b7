// ResolvePartUri: the absolute part name of a part reference found in markup.
#pragma once

#include "xps/platform/com/bstr.h"
#include "xps/platform/com/hresult.h"

// Resolves reference against base, the absolute part name of the part in which the
// reference stands (a page's URI, for example), and gives the part name in *result,
// which the caller frees. Segments are the pieces between "/" separators; part names
// may contain blanks. ".." never climbs above the root.
//
// S_OK; E_INVALIDARG when base or reference is empty; E_POINTER for a null result;
// E_OUTOFMEMORY when the strings cannot be made.
HRESULT ResolvePartUri(BSTR base, BSTR reference, BSTR* result);
