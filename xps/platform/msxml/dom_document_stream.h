// The stream a document answers for IStream: its markup as UTF-8, taken when the stream
// was made. Readable and seekable; it cannot be written.
#pragma once

#include <string>

#include "xps/platform/com/com_object_base.h"
#include "xps/platform/com/stream.h"

// Keeps its own copy of the markup and a single cursor into it, so later changes to the document
// do not show in a stream already handed out. The constructor is private: streams come from
// Create, or from Clone, which carries the cursor over.
class DomDocumentStream final : public ComObjectBase<IStream> {
 public:
  static HRESULT Create(std::string markup, IStream** stream);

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
  explicit DomDocumentStream(std::string markup) : markup_(std::move(markup)) {}
  void* Find(REFIID riid) override;

  // Const, so the size that Stat reports and Seek measures from stays the same for the life of the
  // stream.
  const std::string markup_;
  // Counted in bytes of UTF-8, not characters; it may exceed the size of markup_.
  ULONGLONG position_ = 0;
};
