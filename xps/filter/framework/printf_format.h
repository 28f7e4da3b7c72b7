// The printf-style formatter of the framework's strings, with the meanings of the Windows
// C runtime whatever the platform or process locale:
// - In a wide format %s, %ls and %ws take a wide string and %S, %hs a narrow one; in a
//   narrow format %s, %hs take a narrow string and %S, %ls, %ws a wide one. %c/%C follow
//   the same rule for single characters. A null string prints "(null)".
// - %d %i %u %o %x %X without a size are 32-bit, and so are %ld and %lu (LONG is 32-bit);
//   %hd is 16-bit, %hhd 8-bit, %lld and %I64d 64-bit, %zd and %Id pointer-sized.
// - %f %e %g %a always use "." as decimal point; a non-finite number is an error, so
//   "nan" or "inf" never reach markup.
// - Flags "-+ #0", width and precision (also as "*") as in C.
// A format that cannot be formatted (an unknown conversion, %n, a non-finite number, a
// wide argument without a form in the ANSI code page, a field wider than
// kMaxPrintfFieldWidth) gives false and leaves out in an unspecified state.
#pragma once

#include <cstdarg>
#include <string>

#include "xps/platform/win32/types.h"

// A width or precision above this is a fault in the caller's format, not a real request.
inline constexpr int kMaxPrintfFieldWidth = 1 << 16;

bool FormatPrintfV(std::u16string& out, const WCHAR* format, va_list args);
bool FormatPrintfV(std::string& out, const char* format, va_list args);
