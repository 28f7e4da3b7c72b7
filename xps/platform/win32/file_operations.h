// Files by name: DeleteFileW and MoveFileExW. Paths are Windows-style or Linux-style
// (see file_path.h). Failures set the last error (last_error.h).
#pragma once

#include "xps/platform/win32/types.h"

#define MOVEFILE_REPLACE_EXISTING 0x1u
#define MOVEFILE_WRITE_THROUGH 0x8u

#define FILE_ATTRIBUTE_DIRECTORY 0x10u
#define FILE_ATTRIBUTE_REPARSE_POINT 0x400u
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu

// Removes a file (a symbolic link itself, never what it points to); a folder is refused
// with ERROR_ACCESS_DENIED, a missing file gives ERROR_FILE_NOT_FOUND.
BOOL DeleteFileW(const WCHAR* fileName);
// What is at a path: FILE_ATTRIBUTE_DIRECTORY for a folder, FILE_ATTRIBUTE_REPARSE_POINT
// for a symbolic link (which is not followed), FILE_ATTRIBUTE_NORMAL for anything else.
// INVALID_FILE_ATTRIBUTES when nothing is there (ERROR_FILE_NOT_FOUND, or
// ERROR_PATH_NOT_FOUND when a folder on the way is missing) or the path cannot be read.
DWORD GetFileAttributesW(const WCHAR* fileName);
// Renames a file within one file system. Without MOVEFILE_REPLACE_EXISTING an existing
// target is kept (ERROR_ALREADY_EXISTS); with it the target is replaced in one step, and a
// symbolic link at the target is replaced itself, never written through. A folder as the
// target is refused (ERROR_ACCESS_DENIED). Files are never copied: a target on another
// file system gives ERROR_NOT_SAME_DEVICE. MOVEFILE_WRITE_THROUGH returns only once the
// file's content and the new name are on the disk.
BOOL MoveFileExW(const WCHAR* existingFileName, const WCHAR* newFileName, DWORD flags);
