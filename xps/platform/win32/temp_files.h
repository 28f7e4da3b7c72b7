// The process's temporary folder and unique temporary file names in a folder.
#pragma once

#include "xps/platform/win32/types.h"

#define MAX_PATH 260u

// The folder of TMPDIR when it is set and not empty, else "/tmp", always ending with a
// folder separator. Answers the length without the terminator when it fits in
// bufferLength characters, else the buffer size needed (terminator included), and 0
// (with the last error) on failure. The folder is not checked to exist.
DWORD GetTempPathW(DWORD bufferLength, WCHAR* buffer);
// Makes "folder\PPPXXXX.TMP" in tempFileName (MAX_PATH characters): PPP the first three
// characters of prefix, XXXX the unique number in hex. With unique 0 a number is chosen
// and the file is created empty (readable and writable by its owner only), exclusively:
// a name that exists already, a symbolic link included, is never opened and the next
// number is tried. With another unique the name alone is made. Answers the number used,
// 0 on failure with the last error: ERROR_PATH_NOT_FOUND when the folder is missing,
// ERROR_DIRECTORY when the folder or one above it is a file, ERROR_BUFFER_OVERFLOW when
// the folder is longer than MAX_PATH - 14 characters.
UINT GetTempFileNameW(const WCHAR* pathName,
                      const WCHAR* prefixString,
                      UINT unique,
                      WCHAR* tempFileName);
