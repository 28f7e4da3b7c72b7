#include "xps/filter/filters/formc/form_entry_reader.h"

#include <climits>

#include "xps/filter/framework/com_ptr.h"

namespace {

// Names compare exactly, as they were written.
constexpr int kCaseSensitive = 1;

}  // namespace

CXDFormEntryReader::CXDFormEntryReader() : CXDComObject<ISequentialStream>(IID_ISequentialStream) {}

CXDFormEntryReader::~CXDFormEntryReader() {
  if (entryOpen_)
    unzCloseCurrentFile(zip_);
  if (zip_ != nullptr)
    unzClose(zip_);
}

HRESULT CXDFormEntryReader::Open(const std::string& path,
                                 const std::string& entryName,
                                 ISequentialStream** out) {
  if (out == nullptr)
    return E_POINTER;
  *out = nullptr;
  CXDComPtr<CXDFormEntryReader> reader;
  reader.Attach(new CXDFormEntryReader());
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

HRESULT CXDFormEntryReader::Read(void* pv, ULONG cb, ULONG* pcbRead) {
  if (pcbRead != nullptr)
    *pcbRead = 0;
  if (pv == nullptr && cb > 0)
    return E_POINTER;
  if (!entryOpen_ || cb == 0)
    return S_OK;
  const unsigned request = cb > INT_MAX ? INT_MAX : cb;
  const int read = unzReadCurrentFile(zip_, pv, request);
  if (read < 0)
    return E_FAIL;
  if (read == 0) {
    // The end: minizip tests the checksum of what it inflated as the entry closes.
    entryOpen_ = false;
    return unzCloseCurrentFile(zip_) == UNZ_OK ? S_OK : E_FAIL;
  }
  if (pcbRead != nullptr)
    *pcbRead = static_cast<ULONG>(read);
  return S_OK;
}

HRESULT CXDFormEntryReader::Write(const void*, ULONG, ULONG*) {
  return E_NOTIMPL;
}
