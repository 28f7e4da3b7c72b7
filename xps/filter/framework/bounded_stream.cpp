#include "xps/filter/framework/bounded_stream.h"

#include "xps/filter/framework/com_object_creator.h"

HRESULT CXDBoundedStream::Create(IUnknown* source, uint64_t limit, CXDBoundedStream** out) {
  if (out == nullptr)
    return E_POINTER;
  *out = nullptr;
  if (source == nullptr)
    return E_POINTER;
  // An IStream is a sequential stream too, though not every one answers for it.
  CXDComPtr<IStream> full;
  CXDComPtr<ISequentialStream> sequential;
  if (SUCCEEDED(source->QueryInterface(IID_IStream, full.PutVoid())))
    sequential = full.Get();
  else
    RETURN_IF_FAILED(source->QueryInterface(IID_ISequentialStream, sequential.PutVoid()));
  return NewComObject<CXDBoundedStream>(out, sequential.Get(), limit);
}

CXDBoundedStream::CXDBoundedStream(ISequentialStream* source, uint64_t limit)
    : CXDComObject<ISequentialStream>(IID_ISequentialStream), source_(source), limit_(limit) {}

HRESULT CXDBoundedStream::Read(void* pv, ULONG cb, ULONG* pcbRead) {
  ULONG got = 0;
  if (pcbRead != nullptr)
    *pcbRead = 0;
  if (Exceeded())
    return STG_E_MEDIUMFULL;
  const HRESULT hr = source_->Read(pv, cb, &got);
  read_ += got;
  if (Exceeded())
    return STG_E_MEDIUMFULL;
  if (pcbRead != nullptr)
    *pcbRead = got;
  return hr;
}

HRESULT CXDBoundedStream::Write(const void*, ULONG, ULONG*) {
  return E_NOTIMPL;
}
