// A read stream over one snapshot of a part's content.
#pragma once

#include "xps/host/com_object.h"
#include "xps/host/part_content.h"
#include "xps/platform/pipeline/print_stream.h"

// Seek and ReadBytes share the position without a lock, so one stream must not be used from two
// threads at once.
class ReadStream : public ComObject<IPrintReadStream> {
 public:
  explicit ReadStream(PartContent::BytesRef bytes);

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  HRESULT Seek(LONGLONG dlibMove, DWORD dwOrigin, ULONGLONG* plibNewPosition) override;
  HRESULT ReadBytes(void* pvBuffer, ULONG cbRequested, ULONG* pcbRead, BOOL* pbEndOfFile) override;

 private:
  PartContent::BytesRef bytes_;
  // May lie beyond the size after a Seek.
  ULONGLONG position_ = 0;
};
