/*
 * Maps Win32 file calls onto POSIX descriptors, each wrapped in a heap record whose address is the
 * handle. CreateFileW translates the flags and the path, opens the descriptor and enters the
 * record in a mutex-guarded set. ReadFile and WriteFile look the handle up there before using its
 * descriptor, and CloseHandle takes it out before releasing anything. Errors from POSIX calls pass
 * through errno into the thread's last error.
 */
#include "xps/platform/win32/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <new>
#include <set>
#include <string>

#include "xps/platform/com/hresult.h"
#include "xps/platform/win32/file_path.h"
#include "xps/platform/win32/last_error.h"

namespace {

// A file handle is the address of one of these. The set of live ones lets CloseHandle,
// ReadFile and WriteFile refuse a handle that is not (or no longer) a file, without
// reading through a foreign pointer.
struct FileHandle {
  int fd;
};

// Guards the set returned by LiveHandles; hold it for every lookup, insertion or removal. It is
// not held during reads, writes or the close itself, so slow I/O on one file does not block the
// others.
std::mutex g_handlesLock;
std::set<const void*>& LiveHandles() {
  static std::set<const void*> handles;
  return handles;
}

FileHandle* FindHandle(HANDLE handle) {
  std::lock_guard<std::mutex> lock(g_handlesLock);
  return LiveHandles().count(handle) != 0 ? static_cast<FileHandle*>(handle) : nullptr;
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// ENOENT opening an existing file: the file is missing when its folder exists.
DWORD MissingFileError(const std::string& path) {
  // The folder part of "a/b" is "a", of "/b" it is "/", and of a bare "b" it is the current
  // folder.
  const size_t slash = path.find_last_of('/');
  const std::string folder =
      slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
  struct stat info {};
  if (stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
    return ERROR_FILE_NOT_FOUND;
  return ERROR_PATH_NOT_FOUND;
}

bool OpenFlags(DWORD access, DWORD disposition, DWORD flags, int* openFlags) {
  const bool reads = (access & GENERIC_READ) != 0;
  const bool writes = (access & GENERIC_WRITE) != 0;
  if (!reads && !writes)
    return false;
  int result = reads && writes ? O_RDWR : (writes ? O_WRONLY : O_RDONLY);
  // Keeps the descriptor from being inherited by a program started with exec.
  result |= O_CLOEXEC;
  switch (disposition) {
    case CREATE_NEW:
      result |= O_CREAT | O_EXCL;
      break;
    case CREATE_ALWAYS:
      result |= O_CREAT | O_TRUNC;
      break;
    case OPEN_EXISTING:
      break;
    case OPEN_ALWAYS:
      result |= O_CREAT;
      break;
    // Truncating needs write access; POSIX leaves O_TRUNC on a read-only open undefined.
    case TRUNCATE_EXISTING:
      if (!writes)
        return false;
      result |= O_TRUNC;
      break;
    default:
      return false;
  }
  // With O_NOFOLLOW, a symbolic link as the last path component makes open fail with ELOOP. Links
  // in the folders before it are still followed.
  if ((flags & FILE_FLAG_OPEN_REPARSE_POINT) != 0)
    result |= O_NOFOLLOW;
  *openFlags = result;
  return true;
}

}  // namespace

HANDLE CreateFileW(const WCHAR* fileName,
                   DWORD desiredAccess,
                   DWORD /*shareMode*/,
                   SECURITY_ATTRIBUTES* securityAttributes,
                   DWORD creationDisposition,
                   DWORD flagsAndAttributes,
                   HANDLE templateFile) {
  int openFlags = 0;
  if (securityAttributes != nullptr || templateFile != nullptr ||
      !OpenFlags(desiredAccess, creationDisposition, flagsAndAttributes, &openFlags)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string path;
  if (!PosixPathFromWide(fileName, &path))
    return INVALID_HANDLE_VALUE;
  int fd = -1;
  do {
    fd = open(path.c_str(), openFlags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // Saved at once, because MissingFileError calls stat, which can overwrite errno.
    const int error = errno;
    const bool opensExisting =
        creationDisposition == OPEN_EXISTING || creationDisposition == TRUNCATE_EXISTING;
    SetLastError(error == ENOENT && opensExisting ? MissingFileError(path)
                                                  : Win32ErrorFromErrno(error));
    return INVALID_HANDLE_VALUE;
  }
  struct stat info {};
  // Linux lets a folder be opened read-only, so open alone does not refuse it. Checking the
  // descriptor rather than the path examines exactly what was opened.
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  FileHandle* handle = new (std::nothrow) FileHandle{fd};
  if (handle == nullptr) {
    close(fd);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return INVALID_HANDLE_VALUE;
  }
  // Inserting into the set can throw when memory runs out. The descriptor and the record are then
  // released here, since the caller gets no handle to close.
  try {
    std::lock_guard<std::mutex> lock(g_handlesLock);
    LiveHandles().insert(handle);
  } catch (...) {
    close(fd);
    delete handle;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return INVALID_HANDLE_VALUE;
  }
  SetLastError(ERROR_SUCCESS);
  return handle;
}

// The count is zeroed before any check, so it is defined on every failure where the pointer is
// given. At the end of the file the call still succeeds: asking for 10 bytes with 4 left gives
// TRUE and 4, and the next call gives TRUE and 0.
BOOL ReadFile(HANDLE file, void* buffer, DWORD toRead, DWORD* read, void* overlapped) {
  if (read != nullptr)
    *read = 0;
  FileHandle* handle = FindHandle(file);
  if (handle == nullptr)
    return Fail(ERROR_INVALID_HANDLE);
  if ((buffer == nullptr && toRead != 0) || read == nullptr || overlapped != nullptr)
    return Fail(ERROR_INVALID_PARAMETER);
  char* bytes = static_cast<char*>(buffer);
  DWORD total = 0;
  // One read may deliver less than asked, so the loop goes on until the request is filled or read
  // returns 0. An interrupted call is repeated without losing the bytes already counted.
  while (total < toRead) {
    const ssize_t n = ::read(handle->fd, bytes + total, toRead - total);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      *read = total;
      return Fail(Win32ErrorFromErrno(errno));
    }
    if (n == 0)
      break;
    total += static_cast<DWORD>(n);
  }
  *read = total;
  return TRUE;
}

BOOL WriteFile(HANDLE file, const void* buffer, DWORD toWrite, DWORD* written, void* overlapped) {
  if (written != nullptr)
    *written = 0;
  FileHandle* handle = FindHandle(file);
  if (handle == nullptr)
    return Fail(ERROR_INVALID_HANDLE);
  if ((buffer == nullptr && toWrite != 0) || written == nullptr || overlapped != nullptr)
    return Fail(ERROR_INVALID_PARAMETER);
  const char* bytes = static_cast<const char*>(buffer);
  DWORD total = 0;
  while (total < toWrite) {
    const ssize_t n = ::write(handle->fd, bytes + total, toWrite - total);
    if (n < 0 && errno == EINTR)
      continue;
    // A write that accepts nothing is reported as a full disk; retrying it could loop forever. The
    // count still tells how much was written before the failure.
    if (n <= 0) {
      *written = total;
      return Fail(n < 0 ? Win32ErrorFromErrno(errno) : ERROR_DISK_FULL);
    }
    total += static_cast<DWORD>(n);
  }
  *written = total;
  return TRUE;
}

BOOL CloseHandle(HANDLE handle) {
  FileHandle* file = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_handlesLock);
    // Erasing under the lock decides who owns the record: of two calls closing the same handle,
    // one erases it and the other gets ERROR_INVALID_HANDLE. The pointer is not dereferenced until
    // the erase has succeeded.
    if (LiveHandles().erase(handle) == 0)
      return Fail(ERROR_INVALID_HANDLE);
    file = static_cast<FileHandle*>(handle);
  }
  const int closed = close(file->fd);
  // Read before the delete, which may change errno.
  const int error = errno;
  delete file;
  // The descriptor is released even when close reports an error (a write that the file
  // system could not complete), so the handle is gone either way.
  if (closed != 0 && error != EINTR)
    return Fail(Win32ErrorFromErrno(error));
  return TRUE;
}
