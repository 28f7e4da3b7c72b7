// BSTR: a UTF-16 string with a 4-byte byte-length prefix in front of its text.
#pragma once

#include "xps/platform/win32/types.h"

using BSTR = WCHAR*;

BSTR SysAllocString(const OLECHAR* text);
// text may be null: the string then holds length zero-initialised characters.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
// bytes may be null; the length prefix counts bytes, so an odd count is kept.
BSTR SysAllocStringByteLen(const char* bytes, UINT length);
void SysFreeString(BSTR text);
// Length in characters; 0 for null.
UINT SysStringLen(BSTR text);
UINT SysStringByteLen(BSTR text);
// Replaces *target with a copy of text; FALSE when out of memory.
BOOL SysReAllocString(BSTR* target, const OLECHAR* text);

// Length of a zero-terminated UTF-16 text; 0 for null.
size_t WideLength(const WCHAR* text);
