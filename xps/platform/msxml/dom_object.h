// Reference counting and QueryInterface for the DOM's COM objects.
#pragma once

#include "xps/platform/com/interlocked.h"
#include "xps/platform/com/unknown.h"

// Interface is the object's main interface; Find answers the interface pointer for an
// IID other than IUnknown, or null. The count starts at 1 for the creator.
template <class Interface>
class DomObject : public Interface {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr)
      return E_POINTER;
    *ppv =
        riid == IID_IUnknown ? static_cast<IUnknown*>(static_cast<Interface*>(this)) : Find(riid);
    if (*ppv == nullptr)
      return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return InterlockedIncrement(&references_); }
  ULONG Release() override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0)
      delete this;
    return left;
  }

 protected:
  DomObject() = default;
  virtual ~DomObject() = default;
  virtual void* Find(REFIID riid) = 0;

 private:
  volatile LONG references_ = 1;
};
