// CXDFormEntryReader: one entry of a finished form package read back as a stream, so
// that what the form holds can be parsed before the form is stored. The entry is
// inflated block by block as it is read; its checksum is tested at its end.
#pragma once

#include <string>

#include <minizip/unzip.h>

#include "xps/filter/framework/com_object.h"
#include "xps/filter/framework/com_object_creator.h"
#include "xps/platform/pipeline/print_stream.h"

class CXDFormEntryReader : public CXDComObject<IPrintReadStream> {
 public:
  // The entry named entryName (in the code page of the package's names) of the ZIP file
  // at path (a Linux path). E_FAIL when the package or the entry cannot be opened.
  static HRESULT Open(const std::string& path,
                      const std::string& entryName,
                      IPrintReadStream** out);

  // An entry is read once, from its start: E_NOTIMPL.
  HRESULT Seek(LONGLONG dlibMove, DWORD dwOrigin, ULONGLONG* plibNewPosition) override;
  // Up to cbRequested bytes of the entry; the end shows as *pbEndOfFile and as a read of
  // 0 bytes. E_FAIL for an entry that cannot be inflated or whose checksum does not match
  // what was read.
  HRESULT ReadBytes(void* pvBuffer, ULONG cbRequested, ULONG* pcbRead, BOOL* pbEndOfFile) override;

 protected:
  ~CXDFormEntryReader() override;

 private:
  template <class T, class Out, class... Args>
  friend HRESULT NewComObject(Out** out, Args&&... args);

  CXDFormEntryReader();

  unzFile zip_ = nullptr;
  bool entryOpen_ = false;
};
