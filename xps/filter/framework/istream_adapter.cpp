#include "xps/filter/framework/istream_adapter.h"

#include "xps/filter/framework/com_object_creator.h"
#include "xps/filter/framework/exception.h"
#include "xps/platform/com/bstr.h"
#include "xps/platform/com/file_time.h"
#include "xps/platform/com/task_memory.h"

HRESULT CXDIStreamAdapter::Create(IPrintReadStream* stream, IStream** out) {
  if (out == nullptr)
    return E_POINTER;
  *out = nullptr;
  if (stream == nullptr)
    return E_POINTER;
  return NewComObject<CXDIStreamAdapter>(out, stream);
}

CXDIStreamAdapter::CXDIStreamAdapter(IPrintReadStream* stream)
    : CXDComObject(IID_IStream), stream_(stream) {
  if (stream == nullptr)
    throw CXDException(E_POINTER);
  ThrowIfFailed(CoFileTimeNow(&modificationTime_));
  ThrowIfFailed(CoFileTimeNow(&creationTime_));
  ThrowIfFailed(CoFileTimeNow(&accessTime_));
}

HRESULT CXDIStreamAdapter::Read(void* pv, ULONG cb, ULONG* pcbRead) {
  if (pv == nullptr || pcbRead == nullptr)
    return E_POINTER;
  RETURN_IF_FAILED(CoFileTimeNow(&accessTime_));
  if (cb == 0) {
    // A reader that trusts the count must not see a stale value.
    *pcbRead = 0;
    return S_OK;
  }
  BOOL endOfFile = FALSE;
  return stream_->ReadBytes(pv, cb, pcbRead, &endOfFile);
}

HRESULT CXDIStreamAdapter::Seek(LARGE_INTEGER dlibMove,
                                DWORD dwOrigin,
                                ULARGE_INTEGER* plibNewPosition) {
  ULONGLONG position = 0;
  const HRESULT hr = stream_->Seek(dlibMove.QuadPart, dwOrigin, &position);
  if (SUCCEEDED(hr) && plibNewPosition != nullptr)
    plibNewPosition->QuadPart = position;
  return hr;
}

HRESULT CXDIStreamAdapter::GetSize(ULARGE_INTEGER* size) {
  if (size == nullptr)
    return E_POINTER;
  if (size_ != 0) {
    size->QuadPart = size_;
    return S_OK;
  }
  ULONGLONG current = 0;
  RETURN_IF_FAILED(stream_->Seek(0, STREAM_SEEK_CUR, &current));
  ULONGLONG length = 0;
  RETURN_IF_FAILED(stream_->Seek(0, STREAM_SEEK_END, &length));
  size->QuadPart = length;
  RETURN_IF_FAILED(stream_->Seek(static_cast<LONGLONG>(current), STREAM_SEEK_SET, nullptr));
  size_ = length;
  return S_OK;
}

HRESULT CXDIStreamAdapter::Stat(STATSTG* pstatstg, DWORD grfStatFlag) {
  if (pstatstg == nullptr)
    return E_POINTER;
  RETURN_IF_FAILED(GetSize(&pstatstg->cbSize));
  HRESULT hr = S_OK;
  pstatstg->pwcsName = nullptr;
  if (grfStatFlag == STATFLAG_DEFAULT) {
    const size_t length = WideLength(kStreamName);
    auto* name = static_cast<LPOLESTR>(CoTaskMemAlloc((length + 1) * sizeof(WCHAR)));
    if (name != nullptr) {
      for (size_t i = 0; i <= length; ++i)
        name[i] = kStreamName[i];
    } else {
      hr = E_OUTOFMEMORY;
    }
    pstatstg->pwcsName = name;
  }
  pstatstg->type = STGTY_STREAM;
  pstatstg->mtime = modificationTime_;
  pstatstg->ctime = creationTime_;
  pstatstg->atime = accessTime_;
  pstatstg->grfMode = STGM_SHARE_DENY_WRITE;
  pstatstg->grfLocksSupported = LOCK_WRITE;
  pstatstg->clsid = GUID_NULL;
  pstatstg->grfStateBits = 0;
  pstatstg->reserved = 0;
  return hr;
}

HRESULT CXDIStreamAdapter::Write(const void*, ULONG, ULONG*) {
  return E_NOTIMPL;
}

HRESULT CXDIStreamAdapter::SetSize(ULARGE_INTEGER) {
  return E_NOTIMPL;
}

HRESULT CXDIStreamAdapter::CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) {
  return E_NOTIMPL;
}

HRESULT CXDIStreamAdapter::Commit(DWORD) {
  return E_NOTIMPL;
}

HRESULT CXDIStreamAdapter::Revert() {
  return E_NOTIMPL;
}

HRESULT CXDIStreamAdapter::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) {
  return E_NOTIMPL;
}

HRESULT CXDIStreamAdapter::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) {
  return E_NOTIMPL;
}

HRESULT CXDIStreamAdapter::Clone(IStream**) {
  return E_NOTIMPL;
}
