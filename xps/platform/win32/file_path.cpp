/*
 * Converts a UTF-16 path to UTF-8 in two passes, measuring and then filling, and works on a local
 * string that is moved to the caller only after every check has passed.
 */
#include "xps/platform/win32/file_path.h"

#include "xps/platform/com/bstr.h"
#include "xps/platform/win32/code_page.h"
#include "xps/platform/win32/last_error.h"

BOOL PosixPathFromWide(const WCHAR* path, std::string* out) {
  return PosixPathFromWideN(path, WideLength(path), out);
}

BOOL PosixPathFromWideN(const WCHAR* path, size_t length, std::string* out) {
  // The limit keeps lengths within int: a UTF-16 unit takes at most 3 UTF-8 bytes, so even
  // INT32_MAX / 4 units need less than INT32_MAX bytes.
  if (path == nullptr || length == 0 || length > INT32_MAX / 4 || out == nullptr) {
    SetLastError(ERROR_INVALID_NAME);
    return FALSE;
  }
  const int wide = static_cast<int>(length);
  const int bytes =
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, path, wide, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) {
    SetLastError(ERROR_INVALID_NAME);
    return FALSE;
  }
  std::string converted(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, path, wide, &converted[0], bytes, nullptr,
                      nullptr);
  // A NUL would cut the path short in c_str(). Replacing single bytes is sound because no byte of
  // a multi-byte UTF-8 character equals a backslash.
  for (char& c : converted) {
    if (c == '\0') {
      SetLastError(ERROR_INVALID_NAME);
      return FALSE;
    }
    if (c == '\\')
      c = '/';
  }
  *out = std::move(converted);
  return TRUE;
}
