/*
 * Serves a fixed string of bytes as a COM stream. Create takes the text over, and Read and Seek
 * then work on one shared position, which is all that changes afterwards. The writing methods
 * refuse and alter nothing, and Clone yields a second stream with its own position.
 */
#include "xps/platform/msxml/dom_document_stream.h"

#include <cstring>
#include <new>

HRESULT DomDocumentStream::Create(std::string markup, IStream** stream) {
  if (stream == nullptr)
    return E_POINTER;
  *stream = new (std::nothrow) DomDocumentStream(std::move(markup));
  return *stream == nullptr ? E_OUTOFMEMORY : S_OK;
}

void* DomDocumentStream::Find(REFIID riid) {
  if (riid == IID_IStream || riid == IID_ISequentialStream)
    return static_cast<IStream*>(this);
  return nullptr;
}

HRESULT DomDocumentStream::Read(void* pv, ULONG cb, ULONG* pcbRead) {
  if (pv == nullptr && cb > 0)
    return STG_E_INVALIDPOINTER;
  // Seek may leave the position past the end, where an unsigned subtraction would wrap to a huge
  // count, so that case counts as nothing left.
  const ULONGLONG left = position_ < markup_.size() ? markup_.size() - position_ : 0;
  const ULONG count = left < cb ? static_cast<ULONG>(left) : cb;
  if (count > 0)
    std::memcpy(pv, markup_.data() + position_, count);
  position_ += count;
  if (pcbRead != nullptr)
    *pcbRead = count;
  // A short read is a success with S_FALSE: with 10 bytes, position 8 and cb 4, two bytes are
  // copied. Asking for 0 bytes gives S_OK even at the end.
  return count < cb ? S_FALSE : S_OK;
}

HRESULT DomDocumentStream::Write(const void*, ULONG, ULONG* pcbWritten) {
  if (pcbWritten != nullptr)
    *pcbWritten = 0;
  return STG_E_INVALIDFUNCTION;
}

HRESULT DomDocumentStream::Seek(LARGE_INTEGER dlibMove,
                                DWORD dwOrigin,
                                ULARGE_INTEGER* plibNewPosition) {
  LONGLONG base = 0;
  switch (dwOrigin) {
    case STREAM_SEEK_SET:
      base = 0;
      break;
    case STREAM_SEEK_CUR:
      base = static_cast<LONGLONG>(position_);
      break;
    case STREAM_SEEK_END:
      base = static_cast<LONGLONG>(markup_.size());
      break;
    default:
      return STG_E_INVALIDFUNCTION;
  }
  const LONGLONG target = base + dlibMove.QuadPart;
  // A refused seek leaves the position as it was. From the end of 10 bytes a move of -4 gives 6,
  // while -11 is refused.
  if (target < 0)
    return STG_E_INVALIDFUNCTION;
  position_ = static_cast<ULONGLONG>(target);
  if (plibNewPosition != nullptr)
    plibNewPosition->QuadPart = position_;
  return S_OK;
}

HRESULT DomDocumentStream::SetSize(ULARGE_INTEGER) {
  return STG_E_INVALIDFUNCTION;
}

HRESULT DomDocumentStream::CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) {
  return E_NOTIMPL;
}

HRESULT DomDocumentStream::Commit(DWORD) {
  return S_OK;
}

HRESULT DomDocumentStream::Revert() {
  return E_NOTIMPL;
}

HRESULT DomDocumentStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) {
  return E_NOTIMPL;
}

HRESULT DomDocumentStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) {
  return E_NOTIMPL;
}

HRESULT DomDocumentStream::Stat(STATSTG* pstatstg, DWORD) {
  if (pstatstg == nullptr)
    return STG_E_INVALIDPOINTER;
  // Zeroing also leaves pwcsName null, so the caller has no name to free whatever flag was passed.
  std::memset(pstatstg, 0, sizeof(*pstatstg));
  pstatstg->type = STGTY_STREAM;
  pstatstg->cbSize.QuadPart = markup_.size();
  pstatstg->grfMode = STGM_READ;
  return S_OK;
}

HRESULT DomDocumentStream::Clone(IStream** ppstm) {
  if (ppstm == nullptr)
    return E_POINTER;
  *ppstm = nullptr;
  DomDocumentStream* copy = new (std::nothrow) DomDocumentStream(markup_);
  if (copy == nullptr)
    return E_OUTOFMEMORY;
  // The copy starts where this stream stands; later reads and seeks on either do not move the
  // other.
  copy->position_ = position_;
  *ppstm = copy;
  return S_OK;
}
