/*
 * Finds the folder for temporary files and makes unique file names in it. GetTempFileNameW either
 * just formats a name from the caller's number or, given 0, tries numbers in turn until
 * CreateExclusively manages to create a file. That empty file stays on disk and reserves the name
 * for the caller.
 */
#include "xps/platform/win32/temp_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "xps/platform/com/bstr.h"
#include "xps/platform/com/hresult.h"
#include "xps/platform/win32/code_page.h"
#include "xps/platform/win32/file_path.h"
#include "xps/platform/win32/last_error.h"
#include "xps/platform/win32/tick_count.h"

namespace {

// Room in a MAX_PATH buffer for the separator, the prefix, four hex digits, ".TMP" and
// the terminator.
constexpr size_t kLongestTempFolder = MAX_PATH - 14;
constexpr size_t kPrefixCharacters = 3;
constexpr UINT kUniqueNumbers = 0x10000;

bool IsSeparator(WCHAR c) {
  return c == u'/' || c == u'\\';
}

// Folder "/tmp", prefix "abcd" and number 0x1A2B give "/tmp\abc1A2B.TMP": the prefix is cut to
// three characters and the number is written from its highest digit down. The backslash becomes
// "/" when the path is converted for Linux.
std::u16string TempFileName(const std::u16string& folder, const WCHAR* prefix, UINT unique) {
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string name = folder;
  if (name.empty() || !IsSeparator(name.back()))
    name += u'\\';
  for (size_t i = 0; prefix != nullptr && i < kPrefixCharacters && prefix[i] != 0; ++i)
    name += prefix[i];
  for (int shift = 12; shift >= 0; shift -= 4)
    name += kHex[(unique >> shift) & 0xF];
  name += u".TMP";
  return name;
}

// 1 created, 0 the name exists, -1 failed (last error set).
int CreateExclusively(const std::u16string& name) {
  std::string path;
  if (!PosixPathFromWideN(name.data(), name.size(), &path))
    return -1;
  int fd = -1;
  do {
    // O_EXCL makes the existence test and the creation one step, so two processes cannot both
    // claim a name. Mode 0600 leaves the file to its owner alone.
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  } while (fd < 0 && errno == EINTR);
  if (fd >= 0) {
    close(fd);
    return 1;
  }
  if (errno == EEXIST)
    return 0;
  SetLastError(Win32ErrorFromErrno(errno));
  return -1;
}

}  // namespace

DWORD GetTempPathW(DWORD bufferLength, WCHAR* buffer) {
  const char* variable = std::getenv("TMPDIR");
  std::string folder = variable != nullptr && variable[0] != 0 ? variable : "/tmp";
  if (folder.back() != '/')
    folder += '/';
  const int wide = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, folder.data(),
                                       static_cast<int>(folder.size()), nullptr, 0);
  if (wide <= 0) {
    SetLastError(ERROR_INVALID_NAME);
    return 0;
  }
  const DWORD length = static_cast<DWORD>(wide);
  // The two results count differently: success excludes the terminator, too small a buffer
  // includes it. For "/tmp/", a buffer of 6 returns 5, while a buffer of 5 returns 6 and is not
  // written.
  if (buffer == nullptr || length >= bufferLength)
    return length + 1;
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, folder.data(), static_cast<int>(folder.size()),
                      buffer, wide);
  buffer[length] = 0;
  return length;
}

UINT GetTempFileNameW(const WCHAR* pathName,
                      const WCHAR* prefixString,
                      UINT unique,
                      WCHAR* tempFileName) {
  if (pathName == nullptr || tempFileName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::u16string folder(pathName);
  if (folder.size() > kLongestTempFolder) {
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return 0;
  }
  // No buffer size is passed in, so the caller must provide MAX_PATH characters; the folder limit
  // above keeps the name within that.
  const auto store = [tempFileName](const std::u16string& name) {
    name.copy(tempFileName, name.size());
    tempFileName[name.size()] = 0;
  };
  // With a number given, no file is created and existence is not checked. Four hex digits hold 16
  // bits, so 0x12345 is used and returned as 0x2345.
  if (unique != 0) {
    unique &= 0xFFFF;
    store(TempFileName(folder, prefixString, unique));
    return unique;
  }
  // Numbers are tried from one taken from the clock, as on Windows; 0 is not a number.
  UINT number = (GetTickCount() ^ static_cast<UINT>(getpid())) & 0xFFFF;
  for (UINT tried = 0; tried < kUniqueNumbers; ++tried, number = (number + 1) & 0xFFFF) {
    if (number == 0)
      continue;
    const std::u16string name = TempFileName(folder, prefixString, number);
    const int created = CreateExclusively(name);
    // Only an existing name is worth another number; any other failure ends the search with the
    // last error already set.
    if (created < 0)
      return 0;
    if (created > 0) {
      store(name);
      SetLastError(ERROR_SUCCESS);
      return number;
    }
  }
  // Reached once all 65535 non-zero numbers are taken.
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}
