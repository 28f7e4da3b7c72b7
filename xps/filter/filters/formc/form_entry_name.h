// The names and texts of a form package that come from the job's parts: ZIP entry names
// and the fields of "parts.txt" lines. A name that a program unpacking the package could
// take for a path outside it, or a field that could break a line of the list, is refused.
#pragma once

#include "xps/platform/win32/types.h"

// An entry name is relative, and each of its components (split at "/" and "\") is a
// name of its own: not empty, not "." or "..", with no colon (a drive letter or a stream
// name), no comma and no control character (line breaks included).
bool IsSafeEntryName(const WCHAR* name);
// A field of a "parts.txt" line: not empty, no comma and no control character.
bool IsSafeListField(const WCHAR* text);
