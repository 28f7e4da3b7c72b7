#include "tests/support/counting_unknown.h"

CountingUnknown::~CountingUnknown() {
  if (destroyed_ != nullptr)
    *destroyed_ = true;
}

HRESULT CountingUnknown::QueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr)
    return E_POINTER;
  if (riid == IID_IUnknown) {
    *ppv = static_cast<IUnknown*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

ULONG CountingUnknown::AddRef() {
  return static_cast<ULONG>(++count_);
}

ULONG CountingUnknown::Release() {
  const LONG count = --count_;
  if (count == 0)
    delete this;
  return static_cast<ULONG>(count);
}
