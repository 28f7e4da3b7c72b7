/*
 * Builds a ZIP file entry by entry through minizip and, once it is closed, hands single entries
 * back as streams. One flag says that the archive accepts entries, another that an entry begun by
 * OpenEntry takes the bytes of Write and WriteString. Open comes first, then the entries one after
 * another, then Close, since ReadEntry refuses an archive that is still open. Both ways of adding
 * an entry go through StartEntry and so share the name conversion and the compression settings.
 */
#include "xps/filter/filters/formc/form_zip_archive.h"

#include <string>
#include <vector>

#include <minizip/ioapi.h>
#include <zlib.h>

#include "xps/filter/filters/formc/form_entry_reader.h"
#include "xps/filter/framework/exception.h"
#include "xps/platform/win32/code_page.h"
#include "xps/platform/win32/file_path.h"

namespace {

// Deflate as zlib does by default, raw (the ZIP entry carries no zlib header).
constexpr int kMethod = Z_DEFLATED;
constexpr int kLevel = Z_DEFAULT_COMPRESSION;
constexpr int kWindowBits = -MAX_WBITS;
constexpr int kMemoryLevel = 8;

// The text in the ANSI code page; false when a character has no form there.
bool ToAnsi(const WCHAR* text, int length, std::string* out) {
  if (length == 0) {
    out->clear();
    return true;
  }
  BOOL usedDefault = FALSE;
  // This call has no buffer: it measures the bytes and reports through usedDefault whether a
  // character had to become "?". Giving up then keeps two names that differ in such a character
  // from turning into the same entry name.
  const int n = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, "?", &usedDefault);
  if (n <= 0 || usedDefault)
    return false;
  out->assign(static_cast<size_t>(n), '\0');
  return WideCharToMultiByte(CP_ACP, 0, text, length, &(*out)[0], n, "?", &usedDefault) == n &&
         !usedDefault;
}

}  // namespace

CXDFormZipArchive::CXDFormZipArchive(BSTR path) : path_(path) {
  if (path_.Length() == 0)
    throw CXDException(E_INVALIDARG);
}

CXDFormZipArchive::~CXDFormZipArchive() {
  // A failure is lost here; a caller that must know whether the directory was written calls Close
  // itself.
  Close();
}

HRESULT CXDFormZipArchive::GetFileName(BSTR* out) const {
  if (out == nullptr)
    return E_POINTER;
  *out = SysAllocStringLen(path_.Get(), path_.Length());
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT CXDFormZipArchive::Open(int32_t mode) {
  if (open_ != 0)
    return S_OK;
  if (zip_ != nullptr) {
    open_ = 1;
    return S_OK;
  }
  std::string path;
  if (!PosixPathFromWide(path_.Text(), &path))
    return E_FAIL;
  zlib_filefunc64_def files;
  fill_fopen64_filefunc(&files);
  zip_ = zipOpen2_64(path.c_str(), mode == 1 ? APPEND_STATUS_CREATE : APPEND_STATUS_ADDINZIP,
                     nullptr, &files);
  if (zip_ == nullptr)
    return E_FAIL;
  open_ = 1;
  return S_OK;
}

HRESULT CXDFormZipArchive::Close() {
  HRESULT hr = S_OK;
  if (open_ != 0 && zip_ != nullptr) {
    // minizip finishes an entry that is still open before it writes the directory.
    if (zipClose(zip_, nullptr) != ZIP_OK)
      hr = E_FAIL;
    // zipClose frees its handle even when it fails, so the pointer is dropped either way and a
    // second Close does nothing.
    zip_ = nullptr;
  }
  open_ = 0;
  return hr;
}

HRESULT CXDFormZipArchive::StartEntry(BSTR name) {
  std::string ansi;
  if (!ToAnsi(name, static_cast<int>(SysStringLen(name)), &ansi) || ansi.empty())
    return E_INVALIDARG;
  if (open_ == 0 || zip_ == nullptr)
    return E_PENDING;
  zip_fileinfo info = {};
  const int result =
      zipOpenNewFileInZip3(zip_, ansi.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, kMethod,
                           kLevel, 0, kWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY, nullptr, 0);
  return result == ZIP_OK ? S_OK : E_FAIL;
}

HRESULT CXDFormZipArchive::OpenEntry(BSTR name) {
  if (SysStringLen(name) == 0)
    return E_INVALIDARG;
  if (entryOpen_ != 0)
    CloseEntry();
  RETURN_IF_FAILED(StartEntry(name));
  // Set after StartEntry has succeeded: following a refused entry, Write and WriteString do
  // nothing and return S_OK.
  entryOpen_ = 1;
  return S_OK;
}

HRESULT CXDFormZipArchive::AddEntryFromStream(IPrintReadStream* stream, BSTR name) {
  if (stream == nullptr)
    return E_POINTER;
  if (SysStringLen(name) == 0)
    return E_INVALIDARG;
  if (entryOpen_ != 0)
    CloseEntry();
  RETURN_IF_FAILED(StartEntry(name));
  RETURN_IF_FAILED(CopyStream(stream));
  return zipCloseFileInZip(zip_) == ZIP_OK ? S_OK : E_FAIL;
}

HRESULT CXDFormZipArchive::CopyStream(IPrintReadStream* stream) {
  // A stream of 150000 bytes arrives as 65536, 65536 and 18928, the last with end set. A final
  // read of 0 bytes is accepted too, as long as it sets end.
  std::vector<BYTE> block(kCopyBlock);
  for (;;) {
    ULONG read = 0;
    BOOL end = FALSE;
    RETURN_IF_FAILED(stream->ReadBytes(block.data(), kCopyBlock, &read, &end));
    // A stream gives whole blocks until its end; a short one before it would leave a
    // hole in the entry.
    if (read > kCopyBlock || (read < kCopyBlock && !end))
      return E_FAIL;
    if (zipWriteInFileInZip(zip_, block.data(), read) != ZIP_OK)
      return E_FAIL;
    if (end)
      return S_OK;
  }
}

HRESULT CXDFormZipArchive::WriteString(const WCHAR* text, int32_t length) {
  if (text == nullptr)
    return E_POINTER;
  // A negative length must stop here, because WideCharToMultiByte takes -1 as text up to its
  // terminator.
  if (entryOpen_ == 0 || length <= 0)
    return S_OK;
  std::string ansi;
  if (!ToAnsi(text, length, &ansi))
    return E_INVALIDARG;
  return Write(reinterpret_cast<const BYTE*>(ansi.data()), static_cast<uint32_t>(ansi.size()));
}

HRESULT CXDFormZipArchive::Write(const BYTE* bytes, uint32_t count) {
  if (bytes == nullptr)
    return E_POINTER;
  if (entryOpen_ == 0 || count == 0)
    return S_OK;
  return zipWriteInFileInZip(zip_, bytes, count) == ZIP_OK ? S_OK : E_FAIL;
}

HRESULT CXDFormZipArchive::CloseEntry() {
  if (entryOpen_ == 0)
    return S_OK;
  // Cleared before minizip is asked, so a failed close is not tried again on the next call.
  entryOpen_ = 0;
  return zipCloseFileInZip(zip_) == ZIP_OK ? S_OK : E_FAIL;
}

HRESULT CXDFormZipArchive::ReadEntry(BSTR name, IPrintReadStream** out) const {
  if (out == nullptr)
    return E_POINTER;
  *out = nullptr;
  // The central directory, by which entries are found, is written by Close.
  if (open_ != 0)
    return E_PENDING;
  std::string ansi;
  if (!ToAnsi(name, static_cast<int>(SysStringLen(name)), &ansi) || ansi.empty())
    return E_INVALIDARG;
  std::string path;
  if (!PosixPathFromWide(path_.Text(), &path))
    return E_FAIL;
  return CXDFormEntryReader::Open(path, ansi, out);
}
