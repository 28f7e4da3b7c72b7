// Search, comparison, copy and conversion helpers for zero-terminated wide texts.
// Failures are thrown as CXDException.
#pragma once

#include <cstdint>

#include "xps/platform/com/bstr.h"

// Copies up to n characters of source into destination, stopping early at a terminator
// in source, and always writes a terminator. Throws 0x8007007A when destinationCapacity
// is below n or the text had to be cut to fit, E_INVALIDARG for a null destination.
// A null source or n = 0 writes nothing.
void CopyTextN(WCHAR* destination, size_t destinationCapacity, const WCHAR* source, size_t n);

// -1, 0 or 1, comparing characters as unsigned 16-bit values. A null text throws E_FAIL.
int CompareText(const WCHAR* a, const WCHAR* b);
// Whether the two texts are the same, character for character; a null text reads as "".
bool SameText(const WCHAR* a, const WCHAR* b);

// Index of the first occurrence of pattern in text at or after start; -1 when there is
// none, when either text is null, or when start lies outside 0..length of text. An empty
// pattern is found at start.
int FindSubstring(const WCHAR* text, const WCHAR* pattern, int start);

// Converts n characters of source to the ANSI code page into destination and terminates
// it. Throws 0x8007007A when destinationBytes is below n, E_INVALIDARG for a null
// destination, E_FAIL when the result is not exactly n bytes with room for the
// terminator or when a character has no form in the code page. A null source or n = 0
// writes nothing.
void WideToAnsi(char* destination, size_t destinationBytes, const WCHAR* source, size_t n);

// SysAllocString that throws E_OUTOFMEMORY instead of answering null.
BSTR AllocBstrOrThrow(const WCHAR* text);

// White space as the C library classifies wide characters in a Unicode locale: the
// Unicode white-space characters except the no-break spaces.
bool IsWideSpace(WCHAR c);

// A signed decimal number as the C runtime reads one into a 32-bit long: leading white
// space and a sign allowed, reading stops at the first other character, a value beyond
// the range saturates; no digits give 0. *end (when not null) is where the reading
// stopped: after the last digit, or text itself without digits. A null text reads as "".
int32_t ParseWideLong(const WCHAR* text, const WCHAR** end = nullptr);
// The same read as an unsigned 32-bit number: a minus sign negates modulo 2^32, and a
// magnitude beyond the range gives 4294967295 whatever the sign.
uint32_t ParseWideUnsignedLong(const WCHAR* text, const WCHAR** end = nullptr);
