/*
 * Joins a 224-byte header and a closed ZIP package into one file, and reads such a file's header
 * back. The path is fixed at construction. Create holds the file open, with file_ and open_ as its
 * state, until header and package are written, while the reading methods open and close a handle
 * of their own.
 */
#include "xps/filter/filters/formc/form_file.h"

#include <cstring>
#include <vector>

#include "xps/filter/filters/formc/form_file_header.h"
#include "xps/filter/framework/exception.h"

namespace {

// The reading operations open the file for reading only.
HANDLE OpenForReading(BSTR path) {
  return CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

CXDFormFile::CXDFormFile(BSTR path) : path_(path) {
  if (path_.Length() == 0)
    throw CXDException(E_INVALIDARG);
}

CXDFormFile::~CXDFormFile() {
  if (open_ != 0 && file_ != INVALID_HANDLE_VALUE)
    CloseHandle(file_);
}

HRESULT CXDFormFile::GetFileName(BSTR* out) const {
  if (out == nullptr)
    return E_POINTER;
  *out = SysAllocStringLen(path_.Get(), path_.Length());
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT CXDFormFile::Create(const BYTE* header, CXDFormZipArchive* archive, int32_t mode) {
  if (header == nullptr || archive == nullptr)
    return E_POINTER;
  if (open_ != 0)
    return S_OK;
  if (file_ != INVALID_HANDLE_VALUE)
    return E_PENDING;
  file_ = CreateFileW(path_.Get(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                      mode == 1 ? CREATE_ALWAYS : CREATE_NEW,
                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file_ == INVALID_HANDLE_VALUE)
    return E_FAIL;
  // Set as soon as the handle exists, so that the destructor closes it if a later step fails.
  open_ = 1;
  RETURN_IF_FAILED(WriteAll(header, form_file_header::kSize));
  CXDBstr zipPath;
  RETURN_IF_FAILED(archive->GetFileName(zipPath.Put()));
  if (archive->IsOpen() != 0)
    return E_PENDING;
  RETURN_IF_FAILED(AppendFile(zipPath.Get()));
  if (!CloseHandle(file_))
    return E_FAIL;
  file_ = INVALID_HANDLE_VALUE;
  open_ = 0;
  return S_OK;
}

HRESULT CXDFormFile::WriteAll(const BYTE* bytes, DWORD count) {
  DWORD written = 0;
  if (!WriteFile(file_, bytes, count, &written, nullptr) || written != count)
    return E_FAIL;
  return S_OK;
}

HRESULT CXDFormFile::AppendFile(BSTR path) {
  HANDLE zip = OpenForReading(path);
  if (zip == INVALID_HANDLE_VALUE)
    return E_FAIL;
  std::vector<BYTE> block(kCopyBlock);
  HRESULT hr = S_OK;
  DWORD read = 0;
  do {
    if (!ReadFile(zip, block.data(), kCopyBlock, &read, nullptr)) {
      hr = E_FAIL;
      break;
    }
    // A short block marks the end: 131072 bytes are read as 65536, 65536 and 0, and the last write
    // of no bytes succeeds because written equals the count 0.
    hr = WriteAll(block.data(), read);
  } while (SUCCEEDED(hr) && read == kCopyBlock);
  if (!CloseHandle(zip) && SUCCEEDED(hr))
    hr = E_FAIL;
  return hr;
}

HRESULT CXDFormFile::IsValidHeader(const BYTE* header, int32_t* valid) {
  if (header == nullptr || valid == nullptr)
    return E_POINTER;
  using namespace form_file_header;
  // Put together byte by byte, whatever the machine's own order: 02 00 gives 2 | 0 << 8 = 2.
  // header must hold at least 6 bytes.
  const uint16_t version =
      static_cast<uint16_t>(header[kVersionOffset] | (header[kVersionOffset + 1] << 8));
  *valid =
      std::memcmp(header + kMagicOffset, kMagic, sizeof kMagic) == 0 && version == kVersion ? 1 : 0;
  return S_OK;
}

HRESULT CXDFormFile::ReadHeader(BYTE* header) const {
  if (header == nullptr)
    return E_POINTER;
  HANDLE file = OpenForReading(path_.Get());
  if (file == INVALID_HANDLE_VALUE)
    return E_FAIL;
  DWORD read = 0;
  const BOOL ok = ReadFile(file, header, form_file_header::kSize, &read, nullptr);
  // Closed before the count is judged, so a file of 100 bytes fails without leaving a handle open.
  CloseHandle(file);
  return ok && read == form_file_header::kSize ? S_OK : E_FAIL;
}

HRESULT CXDFormFile::Exists(int32_t* exists) const {
  if (exists == nullptr)
    return E_POINTER;
  *exists = 0;
  // The handle that Create holds shares nothing, so a second open would fail and the file would
  // seem missing.
  if (open_ != 0) {
    *exists = 1;
    return S_OK;
  }
  HANDLE file = OpenForReading(path_.Get());
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
    *exists = 1;
  }
  return S_OK;
}
