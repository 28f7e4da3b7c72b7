// CXDIStreamAdapter: the read side of IStream over a part's IPrintReadStream, for the DOM
// loader, which needs seeking and a size (the base print ticket comes this way). The
// stream's length is measured once, at the first Stat that finds it non-zero.
#pragma once

#include "xps/filter/framework/com_object.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/platform/com/stream.h"
#include "xps/platform/pipeline/print_stream.h"

class CXDIStreamAdapter : public CXDComObject<IStream> {
 public:
  // The name Stat gives the stream.
  static constexpr WCHAR kStreamName[] = u"PrintReadStream";

  // A new adapter over stream, with one reference for the caller in *out. E_POINTER for
  // a null argument; a constructor failure gives its HRESULT.
  static HRESULT Create(IPrintReadStream* stream, IStream** out);

  // Holds a reference to stream and stamps the three times; a null stream throws
  // E_POINTER, a failure to read the clock its HRESULT.
  explicit CXDIStreamAdapter(IPrintReadStream* stream);

  HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override;
  HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override;
  HRESULT Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) override;
  HRESULT SetSize(ULARGE_INTEGER libNewSize) override;
  HRESULT CopyTo(IStream* pstm,
                 ULARGE_INTEGER cb,
                 ULARGE_INTEGER* pcbRead,
                 ULARGE_INTEGER* pcbWritten) override;
  HRESULT Commit(DWORD grfCommitFlags) override;
  HRESULT Revert() override;
  HRESULT LockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) override;
  HRESULT UnlockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) override;
  HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) override;
  HRESULT Clone(IStream** ppstm) override;

 private:
  ~CXDIStreamAdapter() override = default;

  // The stream's length, measured with three seeks that leave the position where it was.
  HRESULT GetSize(ULARGE_INTEGER* size);

  CXDComPtr<IPrintReadStream> stream_;
  // 0 means not measured yet, so an empty stream is measured at every call.
  ULONGLONG size_ = 0;
  FILETIME modificationTime_ = {};
  FILETIME creationTime_ = {};
  FILETIME accessTime_ = {};
};
