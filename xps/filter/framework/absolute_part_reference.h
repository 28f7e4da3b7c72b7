// AbsolutePartReference: the part references of one attribute of XPS markup made
// absolute. Markup copied into a part of another name (a resource dictionary moved to a
// new part, a page placed on a sheet) would name other parts through its relative
// references after the move, so they are resolved against the part the markup stood in
// first.
#pragma once

#include <string>
#include <string_view>

#include "xps/platform/com/bstr.h"
#include "xps/platform/com/hresult.h"

// value is the value of the attribute attribute (its qualified name) of an element of
// markup that stood in the part base (an absolute part name); resourceDictionary tells
// that the element is an XPS ResourceDictionary. The attributes that carry part
// references, and how their values hold them, are those of part_reference_syntax.h:
// FontUri, ImageSource (also "{ColorConvertedBitmap image profile}"), the Source of a
// ResourceDictionary, and Fill, Stroke and Color when they hold a "ContextColor profile
// values" colour. An attribute is told by its name, whatever element carries it.
//
// S_OK and *result (replaced) holding value with every relative reference resolved
// against base; S_FALSE and *result untouched when value holds no relative part
// reference: absolute names, markup extensions such as "{StaticResource key}", URIs with
// a scheme and values of other attributes stay as they are, and are told apart without
// any allocation. E_POINTER for a null result; E_INVALIDARG for an empty base;
// E_OUTOFMEMORY.
HRESULT AbsolutePartReference(BSTR base,
                              bool resourceDictionary,
                              std::u16string_view attribute,
                              std::u16string_view value,
                              std::u16string* result);
