// WideCharToMultiByte and MultiByteToWideChar for UTF-8 and the ANSI code page.
#pragma once

#include "xps/platform/win32/types.h"

#define CP_ACP 0     // fixed to Windows-1252 here
#define CP_UTF8 65001
#define WC_ERR_INVALID_CHARS 0x80
#define MB_ERR_INVALID_CHARS 0x08

// wideCount -1 converts through the terminator (and counts it). byteCount 0 only
// measures. Returns the bytes written (or needed); 0 on failure: a buffer too small (the
// bytes that fitted may have been written),
// an unknown code page, or, with WC_ERR_INVALID_CHARS, a lone surrogate. Without that
// flag a lone surrogate becomes U+FFFD in UTF-8. In Windows-1252 a character outside
// the code page becomes the default character ("?" when none is given).
int WideCharToMultiByte(UINT codePage, DWORD flags, const WCHAR* wide, int wideCount, char* bytes,
                        int byteCount, const char* defaultChar, BOOL* usedDefaultChar);

// byteCount -1 converts through the terminator. Malformed UTF-8 becomes U+FFFD, or
// fails with MB_ERR_INVALID_CHARS.
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* bytes, int byteCount, WCHAR* wide,
                        int wideCount);
