/*
 * Presents a print read stream as a read-only ISequentialStream. The object starts with one
 * reference, which belongs to its creator, and deletes itself when Release takes the count to
 * zero.
 */
#include "xps/filter/framework/sequential_stream.h"

#include "xps/filter/framework/com_object_creator.h"
#include "xps/filter/framework/exception.h"
#include "xps/platform/com/interlocked.h"

HRESULT CXDSequentialStream::Create(IPrintReadStream* stream, ISequentialStream** out) {
  if (out == nullptr)
    return E_POINTER;
  *out = nullptr;
  // Refused here with a result code, so the constructor's throw is left for direct construction.
  if (stream == nullptr)
    return E_POINTER;
  return NewComObject<CXDSequentialStream>(out, stream);
}

CXDSequentialStream::CXDSequentialStream(IPrintReadStream* stream) : stream_(stream) {
  if (stream == nullptr)
    throw CXDException(E_POINTER);
}

HRESULT CXDSequentialStream::QueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr)
    return E_POINTER;
  *ppv = nullptr;
  if (!IsEqualIID(riid, IID_ISequentialStream) && !IsEqualIID(riid, IID_IUnknown))
    return E_NOINTERFACE;
  *ppv = static_cast<ISequentialStream*>(this);
  AddRef();
  return S_OK;
}

ULONG CXDSequentialStream::AddRef() {
  return static_cast<ULONG>(InterlockedIncrement(&refCount_));
}

ULONG CXDSequentialStream::Release() {
  // The result is kept in a local because no member may be read once the object has deleted
  // itself.
  const LONG count = InterlockedDecrement(&refCount_);
  if (count == 0)
    delete this;
  return static_cast<ULONG>(count);
}

HRESULT CXDSequentialStream::Read(void* pv, ULONG cb, ULONG* pcbRead) {
  // COM lets a reader pass no count; the part's stream always gets somewhere to write it.
  ULONG ignored = 0;
  // ReadBytes wants this flag, but Read has no parameter to pass it on, so it is dropped.
  BOOL endOfFile = FALSE;
  return stream_->ReadBytes(pv, cb, pcbRead != nullptr ? pcbRead : &ignored, &endOfFile);
}

HRESULT CXDSequentialStream::Write(const void*, ULONG, ULONG*) {
  return E_NOTIMPL;
}
