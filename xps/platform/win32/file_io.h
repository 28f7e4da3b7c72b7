// Files by handle: CreateFileW, ReadFile, WriteFile and CloseHandle over POSIX file
// descriptors. Paths are Windows-style or Linux-style (see file_path.h). Sharing modes
// cannot be enforced on Linux and are ignored; a folder is never opened as a file.
// Failures set the last error (last_error.h).
#pragma once

#include "xps/platform/win32/types.h"

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u

#define CREATE_NEW 1u
#define CREATE_ALWAYS 2u
#define OPEN_EXISTING 3u
#define OPEN_ALWAYS 4u
#define TRUNCATE_EXISTING 5u

#define FILE_ATTRIBUTE_NORMAL 0x80u
// A symbolic link at the path is not followed: opening it fails.
#define FILE_FLAG_OPEN_REPARSE_POINT 0x00200000u

#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))

struct SECURITY_ATTRIBUTES;

// New files get the permissions of any new file (0666 less the umask). CREATE_NEW
// never follows a symbolic link (it fails as an existing file would). securityAttributes
// and templateFile must be null. INVALID_HANDLE_VALUE on failure.
HANDLE CreateFileW(const WCHAR* fileName,
                   DWORD desiredAccess,
                   DWORD shareMode,
                   SECURITY_ATTRIBUTES* securityAttributes,
                   DWORD creationDisposition,
                   DWORD flagsAndAttributes,
                   HANDLE templateFile);
// Reads until toRead bytes or the end of the file: fewer bytes only at the end.
// overlapped must be null.
BOOL ReadFile(HANDLE file, void* buffer, DWORD toRead, DWORD* read, void* overlapped);
// Writes every byte or fails; *written counts what reached the file.
BOOL WriteFile(HANDLE file, const void* buffer, DWORD toWrite, DWORD* written, void* overlapped);
// Closes a file handle of CreateFileW; FALSE (ERROR_INVALID_HANDLE) for any other
// handle, also one closed before.
BOOL CloseHandle(HANDLE handle);
