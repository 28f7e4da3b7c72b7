// CXDComObject: the COM object base of the filter objects, the SAX content handlers and
// the IStream adapter. It implements IUnknown for one interface: an interlocked
// reference count that starts at 1, QueryInterface answering IUnknown and the one
// interface ID given to the constructor, and deletion on the last Release.
#pragma once

#include "xps/platform/com/interlocked.h"
#include "xps/platform/com/unknown.h"

template <class Interface>
class CXDComObject : public Interface {
 public:
  explicit CXDComObject(REFIID answered) : answered_(answered) {}
  CXDComObject(const CXDComObject&) = delete;
  CXDComObject& operator=(const CXDComObject&) = delete;

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr)
      return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, answered_)) {
      *ppv = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }

  ULONG AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refCount_)); }

  ULONG Release() override {
    const LONG count = InterlockedDecrement(&refCount_);
    if (count == 0)
      delete this;
    return static_cast<ULONG>(count);
  }

 protected:
  // Runs the destructors of the whole object from Release.
  virtual ~CXDComObject() = default;

 private:
  volatile LONG refCount_ = 1;
  const IID answered_;
};
