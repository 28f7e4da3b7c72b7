// Conversions between the host's UTF-8 text and the UTF-16 strings of COM.
#pragma once

#include <cstdint>
#include <string>

#include "xps/platform/com/bstr.h"

namespace text {

// Malformed input becomes U+FFFD, never a failure: names are checked elsewhere.
std::u16string ToUtf16(const std::string& utf8);
std::string ToUtf8(const WCHAR* utf16);
std::string ToUtf8(const std::u16string& utf16);

// A new BSTR for an out-parameter; E_POINTER for a null out, E_OUTOFMEMORY.
HRESULT BstrOut(const std::string& utf8, BSTR* out);

// ASCII lower case; other bytes unchanged.
std::string AsciiLower(std::string value);
bool EqualsAsciiNoCase(const std::string& a, const std::string& b);
// The value of an ASCII hex digit (either case), -1 for any other byte.
int HexDigitValue(char c);

// Text for an attribute value in double quotes.
std::string XmlEscape(const std::string& value);

// The HRESULT as the user sees it: 0x8007003F.
std::string HresultText(HRESULT hr);

}  // namespace text
