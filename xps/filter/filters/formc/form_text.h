// Letter case of the ASCII letters in the form-create filter's texts: the names and
// values it compares (process names, colours, keywords) are ASCII.
#pragma once

#include <string>

#include "xps/platform/win32/types.h"

// Copies of text with a to z raised, or A to Z lowered; other characters unchanged. A
// null text gives an empty string.
std::u16string AsciiUpper(const WCHAR* text);
std::u16string AsciiLower(const WCHAR* text);
