// CXDFormFile: a form file on disk: the 224-byte header followed by a finished ZIP
// package, byte for byte. Create writes one; the reading operations check one.
#pragma once

#include <cstdint>

#include "xps/filter/filters/formc/form_zip_archive.h"
#include "xps/platform/win32/file_io.h"

class CXDFormFile {
 public:
  // Bytes copied from the ZIP file into the form file at a time.
  static constexpr DWORD kCopyBlock = 65536;

  // Copies the path. An empty path throws E_INVALIDARG.
  explicit CXDFormFile(BSTR path);
  CXDFormFile(const CXDFormFile&) = delete;
  CXDFormFile& operator=(const CXDFormFile&) = delete;
  // Closes the file when it is still open (after a failed Create).
  virtual ~CXDFormFile();

  int32_t IsOpen() const { return open_; }
  HRESULT GetFileName(BSTR* out) const;
  // Writes the header, then appends the archive's file, which must be closed (E_PENDING
  // while it is open: its directory is not written yet). mode 1 empties an existing
  // file, any other value requires a new one. A symbolic link at the path is never
  // followed: the file is not created (E_FAIL). E_POINTER for a null argument; E_FAIL
  // for every file failure, short reads and writes included. After a failure the file
  // stays open until the destructor.
  HRESULT Create(const BYTE* header, CXDFormZipArchive* archive, int32_t mode);
  // *valid 1 when the header begins with the magic and names version 2.
  static HRESULT IsValidHeader(const BYTE* header, int32_t* valid);
  // Reads the first 224 bytes of the file; E_FAIL when it cannot be opened or is shorter.
  HRESULT ReadHeader(BYTE* header) const;
  // *exists 1 when the file is open or can be opened for reading.
  HRESULT Exists(int32_t* exists) const;

 private:
  HRESULT WriteAll(const BYTE* bytes, DWORD count);
  HRESULT AppendFile(BSTR path);

  HANDLE file_ = INVALID_HANDLE_VALUE;
  CXDBstr path_;
  int32_t open_ = 0;
};
