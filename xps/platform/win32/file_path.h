// The Linux path of a Windows-style path: the file functions take "folder\name" as well
// as "folder/name", since the filters build their paths with backslashes and a path from
// a print ticket may be written either way. There are no drive letters: "C:\x" names the
// folder "C:" below the current one, as any relative path does.
#pragma once

#include <string>

#include "xps/platform/win32/types.h"

// UTF-8 with every backslash turned into "/". FALSE (out untouched) and
// ERROR_INVALID_NAME as the last error for a null or empty path, a lone surrogate or a
// NUL that no Linux path can hold.
BOOL PosixPathFromWide(const WCHAR* path, std::string* out);
// PosixPathFromWide for a path of `length` characters, which need not be terminated.
BOOL PosixPathFromWideN(const WCHAR* path, size_t length, std::string* out);
