/*
 * Deletes, inspects and renames files by name with direct POSIX calls, keeping no state between
 * calls. Each function first converts its wide path; when that fails, the last error is already
 * set and is left as it is. Where the general errno table is too coarse, the functions choose the
 * Win32 error themselves, for instance to tell a missing file from a missing folder.
 */
#include "xps/platform/win32/file_operations.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "xps/platform/com/hresult.h"
#include "xps/platform/win32/file_io.h"
#include "xps/platform/win32/file_path.h"
#include "xps/platform/win32/last_error.h"

namespace {

// Any other flag bit, such as 0x2, is refused rather than ignored.
constexpr DWORD kKnownMoveFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// "a/b" gives "a", "/b" gives "/" and "b" gives ".", so the result can always be opened or tested
// as a path.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos)
    return ".";
  return path.substr(0, slash == 0 ? 1 : slash);
}

bool SyncPath(const std::string& path, int openFlags) {
  const int fd = open(path.c_str(), openFlags | O_CLOEXEC);
  if (fd < 0)
    return false;
  const bool synced = fsync(fd) == 0;
  close(fd);
  return synced;
}

}  // namespace

BOOL DeleteFileW(const WCHAR* fileName) {
  std::string path;
  if (!PosixPathFromWide(fileName, &path))
    return FALSE;
  // On Linux, unlink refuses a folder with EISDIR, which the errno table turns into
  // ERROR_ACCESS_DENIED. ENOENT is reported as a missing file even when the folder is what is
  // missing.
  if (unlink(path.c_str()) != 0) {
    const int error = errno;
    return Fail(error == ENOENT ? ERROR_FILE_NOT_FOUND : Win32ErrorFromErrno(error));
  }
  return TRUE;
}

DWORD GetFileAttributesW(const WCHAR* fileName) {
  std::string path;
  if (!PosixPathFromWide(fileName, &path))
    return INVALID_FILE_ATTRIBUTES;
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) {
    // Saved before access runs, which can overwrite errno. ENOENT means a missing file if the
    // containing folder exists, otherwise a missing path.
    const int error = errno;
    SetLastError(error == ENOENT && access(FolderOf(path).c_str(), F_OK) == 0
                     ? ERROR_FILE_NOT_FOUND
                     : Win32ErrorFromErrno(error));
    return INVALID_FILE_ATTRIBUTES;
  }
  if (S_ISDIR(info.st_mode))
    return FILE_ATTRIBUTE_DIRECTORY;
  if (S_ISLNK(info.st_mode))
    return FILE_ATTRIBUTE_REPARSE_POINT;
  return FILE_ATTRIBUTE_NORMAL;
}

BOOL MoveFileExW(const WCHAR* existingFileName, const WCHAR* newFileName, DWORD flags) {
  if ((flags & ~kKnownMoveFlags) != 0)
    return Fail(ERROR_INVALID_PARAMETER);
  std::string from;
  std::string to;
  if (!PosixPathFromWide(existingFileName, &from) || !PosixPathFromWide(newFileName, &to))
    return FALSE;
  struct stat source {};
  if (lstat(from.c_str(), &source) != 0)
    return Fail(errno == ENOENT ? ERROR_FILE_NOT_FOUND : Win32ErrorFromErrno(errno));
  if (S_ISDIR(source.st_mode))
    return Fail(ERROR_ACCESS_DENIED);
  // The content is flushed before the rename, so that after a crash the new name does not refer to
  // data that never reached the disk. Only regular files are synced: opening a symbolic link here
  // would follow it.
  if ((flags & MOVEFILE_WRITE_THROUGH) != 0 && S_ISREG(source.st_mode) &&
      !SyncPath(from, O_RDONLY)) {
    return Fail(Win32ErrorFromErrno(errno));
  }
  // RENAME_NOREPLACE makes the kernel test for the target and rename in one step; a separate check
  // beforehand would leave a gap in which another process could create the target.
  const int moved = (flags & MOVEFILE_REPLACE_EXISTING) != 0
                        ? rename(from.c_str(), to.c_str())
                        : renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
  if (moved != 0) {
    const int error = errno;
    return Fail(error == EEXIST ? ERROR_ALREADY_EXISTS : Win32ErrorFromErrno(error));
  }
  // The new name is on the disk once its folder is.
  if ((flags & MOVEFILE_WRITE_THROUGH) != 0 && !SyncPath(FolderOf(to), O_RDONLY | O_DIRECTORY))
    return Fail(Win32ErrorFromErrno(errno));
  return TRUE;
}
