// The calling thread's last Win32 error, which the file functions set when they fail,
// and the Win32 error of a failed POSIX call.
#pragma once

#include "xps/platform/win32/types.h"

// Win32 error codes of the file functions, beside those of hresult.h.
#define ERROR_WRITE_PROTECT 19u
#define ERROR_NOT_SAME_DEVICE 17u
#define ERROR_GEN_FAILURE 31u
#define ERROR_SHARING_VIOLATION 32u
#define ERROR_HANDLE_EOF 38u
#define ERROR_BUFFER_OVERFLOW 111u
#define ERROR_DISK_FULL 112u
#define ERROR_INVALID_NAME 123u
#define ERROR_DIR_NOT_EMPTY 145u
#define ERROR_FILENAME_EXCED_RANGE 206u
#define ERROR_ENVVAR_NOT_FOUND 203u
#define ERROR_DIRECTORY 267u
#define ERROR_CANT_RESOLVE_FILENAME 1921u

DWORD GetLastError();
void SetLastError(DWORD error);

// The Win32 error that stands for errno value `error`: ENOENT a missing path, ENOTDIR a
// folder in the path that is not one (ERROR_DIRECTORY), ELOOP a symbolic link met where
// none is followed, and so on; ERROR_GEN_FAILURE for a value without a match.
DWORD Win32ErrorFromErrno(int error);
