// AbsolutePartReference: the part references of one attribute of XPS markup made
// absolute. A resource dictionary copied into a new part gets a new part name; the
// references in its markup that were relative to the old name would point elsewhere
// after the move, so they are resolved against the old name first.
#pragma once

#include "xps/platform/com/bstr.h"
#include "xps/platform/com/hresult.h"

// The attribute attribute of the element element (both qualified names) holds value in
// markup that stood in the part base (an absolute part name). The attributes that carry
// part references are FontUri, ImageSource (also "{ColorConvertedBitmap image profile}"),
// the Source of a ResourceDictionary, and Fill, Stroke and Color when they hold a
// "ContextColor profile values" colour.
//
// S_OK and a new *result (the caller frees it) with every relative reference in value
// resolved against base; S_FALSE and a null *result when value holds no relative part
// reference: absolute names, markup extensions such as "{StaticResource key}", URIs with
// a scheme and values of other attributes stay as they are. E_POINTER for a null
// element, attribute or result; E_INVALIDARG for an empty base; E_OUTOFMEMORY.
HRESULT AbsolutePartReference(BSTR base,
                              const WCHAR* element,
                              const WCHAR* attribute,
                              BSTR value,
                              BSTR* result);
