#include "xps/filter/filters/formc/form_entry_reader.h"

#include <climits>

#include "xps/filter/framework/com_object_creator.h"
#include "xps/filter/framework/com_ptr.h"

namespace {

// Names compare exactly, as they were written.
constexpr int kCaseSensitive = 1;

}  // namespace

CXDFormEntryReader::CXDFormEntryReader() : CXDComObject<IPrintReadStream>(IID_IPrintReadStream) {}

CXDFormEntryReader::~CXDFormEntryReader() {
  if (entryOpen_)
    unzCloseCurrentFile(zip_);
  if (zip_ != nullptr)
    unzClose(zip_);
}

HRESULT CXDFormEntryReader::Open(const std::string& path,
                                 const std::string& entryName,
                                 IPrintReadStream** out) {
  if (out == nullptr)
    return E_POINTER;
  *out = nullptr;
  CXDComPtr<CXDFormEntryReader> reader;
  RETURN_IF_FAILED(NewComObject<CXDFormEntryReader>(reader.Put()));
  reader->zip_ = unzOpen64(path.c_str());
  if (reader->zip_ == nullptr ||
      unzLocateFile(reader->zip_, entryName.c_str(), kCaseSensitive) != UNZ_OK ||
      unzOpenCurrentFile(reader->zip_) != UNZ_OK) {
    return E_FAIL;
  }
  reader->entryOpen_ = true;
  *out = reader.Detach();
  return S_OK;
}

HRESULT CXDFormEntryReader::Seek(LONGLONG, DWORD, ULONGLONG*) {
  return E_NOTIMPL;
}

HRESULT CXDFormEntryReader::ReadBytes(void* pvBuffer,
                                      ULONG cbRequested,
                                      ULONG* pcbRead,
                                      BOOL* pbEndOfFile) {
  if (pcbRead == nullptr || pbEndOfFile == nullptr)
    return E_POINTER;
  *pcbRead = 0;
  *pbEndOfFile = !entryOpen_;
  if (pvBuffer == nullptr && cbRequested > 0)
    return E_POINTER;
  if (!entryOpen_ || cbRequested == 0)
    return S_OK;
  const unsigned request = cbRequested > INT_MAX ? INT_MAX : cbRequested;
  const int read = unzReadCurrentFile(zip_, pvBuffer, request);
  if (read < 0)
    return E_FAIL;
  if (read == 0) {
    // The end: minizip tests the checksum of what it inflated as the entry closes.
    entryOpen_ = false;
    *pbEndOfFile = TRUE;
    return unzCloseCurrentFile(zip_) == UNZ_OK ? S_OK : E_FAIL;
  }
  *pcbRead = static_cast<ULONG>(read);
  return S_OK;
}
