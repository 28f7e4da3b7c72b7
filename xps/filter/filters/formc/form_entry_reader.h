// CXDFormEntryReader: one entry of a finished form package read back as a stream, so
// that what the form holds can be parsed before the form is stored. The entry is
// inflated block by block as it is read; its checksum is tested at its end.
#pragma once

#include <string>

#include <minizip/unzip.h>

#include "xps/filter/framework/com_object.h"
#include "xps/platform/com/stream.h"

class CXDFormEntryReader : public CXDComObject<ISequentialStream> {
 public:
  // The entry named entryName (in the code page of the package's names) of the ZIP file
  // at path (a Linux path). E_FAIL when the package or the entry cannot be opened.
  static HRESULT Open(const std::string& path,
                      const std::string& entryName,
                      ISequentialStream** out);

  // Up to cb bytes of the entry; the end is a read of 0 bytes. E_FAIL for an entry that
  // cannot be inflated or whose checksum does not match what was read.
  HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override;
  HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override;

 protected:
  ~CXDFormEntryReader() override;

 private:
  CXDFormEntryReader();

  unzFile zip_ = nullptr;
  bool entryOpen_ = false;
};
