// Conversions between the DOM's UTF-16 strings and libxml2's UTF-8 text.
#pragma once

#include <libxml/xmlstring.h>

#include <string>

#include "xps/platform/com/variant.h"

// E_INVALIDARG for a lone surrogate or a NUL character, which XML cannot hold.
HRESULT Utf8FromWide(const WCHAR* text, size_t length, std::string* utf8);
// A BSTR's whole text; a null BSTR is the empty string.
HRESULT Utf8FromBstr(BSTR text, std::string* utf8);
// A value as text: a string, or an integer or boolean written as text (E_INVALIDARG for
// other types).
HRESULT Utf8FromVariant(const VARIANT& value, std::string* utf8);

// A new BSTR; E_OUTOFMEMORY when it cannot be allocated.
HRESULT BstrFromUtf8(const std::string& utf8, BSTR* text);
HRESULT BstrFromUtf8(const xmlChar* utf8, BSTR* text);
// A VT_BSTR value.
HRESULT VariantFromUtf8(const std::string& utf8, VARIANT* value);

inline const xmlChar* XmlText(const std::string& utf8) {
  return BAD_CAST utf8.c_str();
}
inline std::string TextOf(const xmlChar* utf8) {
  return utf8 == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(utf8));
}
