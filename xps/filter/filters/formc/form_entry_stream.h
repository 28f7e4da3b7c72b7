// CXDFormEntryStream: the open entry of a form package as a part's write stream, so that
// the markup rewriters write through the SAX writer base like every other rewriter.
#pragma once

#include "xps/filter/filters/formc/form_zip_archive.h"
#include "xps/filter/framework/com_object.h"
#include "xps/platform/pipeline/print_stream.h"

class CXDFormEntryStream : public CXDComObject<IPrintWriteStream> {
 public:
  // archive is borrowed and must outlive the stream. A null archive throws E_POINTER.
  explicit CXDFormEntryStream(CXDFormZipArchive* archive);

  // The bytes go into the archive's open entry; E_POINTER for null bytes with a count.
  HRESULT WriteBytes(const void* pvBuffer, ULONG cbBuffer, ULONG* pcbWritten) override;
  // The entry is finished by the archive's owner, not here.
  void Close() override {}

 protected:
  ~CXDFormEntryStream() override = default;

 private:
  CXDFormZipArchive* archive_;
};
