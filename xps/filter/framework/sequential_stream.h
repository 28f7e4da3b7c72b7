// CXDSequentialStream: an ISequentialStream over a part's IPrintReadStream, through which
// page markup reaches the SAX reader and part tickets reach the DOM loader. It counts its
// own references (it answers ISequentialStream, not the one interface of CXDComObject).
#pragma once

#include "xps/filter/framework/com_ptr.h"
#include "xps/platform/com/stream.h"
#include "xps/platform/pipeline/print_stream.h"

class CXDSequentialStream final : public ISequentialStream {
 public:
  // A new stream over stream, with one reference for the caller in *out. E_POINTER for a
  // null argument, E_OUTOFMEMORY when it cannot be made.
  static HRESULT Create(IPrintReadStream* stream, ISequentialStream** out);

  // Holds a reference to stream; a null stream throws E_POINTER.
  explicit CXDSequentialStream(IPrintReadStream* stream);
  CXDSequentialStream(const CXDSequentialStream&) = delete;
  CXDSequentialStream& operator=(const CXDSequentialStream&) = delete;

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  ULONG AddRef() override;
  ULONG Release() override;
  // ReadBytes of the part's stream; the end shows as a read of 0 bytes.
  HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override;
  HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override;

 private:
  // Runs from Release only.
  ~CXDSequentialStream() = default;

  volatile LONG refCount_ = 1;
  CXDComPtr<IPrintReadStream> stream_;
};
