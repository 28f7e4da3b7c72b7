#include "xps/platform/win32/last_error.h"

#include <cerrno>

#include "xps/platform/com/hresult.h"

namespace {

thread_local DWORD g_lastError = ERROR_SUCCESS;

struct ErrnoMatch {
  int error;
  DWORD win32;
};

// A file that is missing and a folder that is missing both read as ENOENT on Linux; the
// file functions tell them apart where they need to.
constexpr ErrnoMatch kErrnoMatches[] = {
    {ENOENT, ERROR_PATH_NOT_FOUND},
    {ENOTDIR, ERROR_DIRECTORY},
    {EACCES, ERROR_ACCESS_DENIED},
    {EPERM, ERROR_ACCESS_DENIED},
    {EISDIR, ERROR_ACCESS_DENIED},
    {EEXIST, ERROR_FILE_EXISTS},
    {ELOOP, ERROR_CANT_RESOLVE_FILENAME},
    {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
    {ENOSPC, ERROR_DISK_FULL},
    {EDQUOT, ERROR_DISK_FULL},
    {EROFS, ERROR_WRITE_PROTECT},
    {EXDEV, ERROR_NOT_SAME_DEVICE},
    {ENOTEMPTY, ERROR_DIR_NOT_EMPTY},
    {EBADF, ERROR_INVALID_HANDLE},
    {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},
    {EINVAL, ERROR_INVALID_PARAMETER},
    {ETXTBSY, ERROR_SHARING_VIOLATION},
};

}  // namespace

DWORD GetLastError() {
  return g_lastError;
}

void SetLastError(DWORD error) {
  g_lastError = error;
}

DWORD Win32ErrorFromErrno(int error) {
  for (const ErrnoMatch& match : kErrnoMatches) {
    if (match.error == error)
      return match.win32;
  }
  return ERROR_GEN_FAILURE;
}
