// ComObjectBase: IUnknown for the COM objects of the platform layer, and the base of the
// framework's own COM object base: an interlocked reference count that starts at 1 for
// the creator and deletes the object on the last Release, and a QueryInterface that
// answers IUnknown and what Find answers.
#pragma once

#include "xps/platform/com/interlocked.h"
#include "xps/platform/com/unknown.h"

template <class Interface>
class ComObjectBase : public Interface {
 public:
  ComObjectBase(const ComObjectBase&) = delete;
  ComObjectBase& operator=(const ComObjectBase&) = delete;

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr)
      return E_POINTER;
    *ppv = IsEqualIID(riid, IID_IUnknown) ? static_cast<IUnknown*>(static_cast<Interface*>(this))
                                          : Find(riid);
    if (*ppv == nullptr)
      return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }

  ULONG AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

  ULONG Release() override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0)
      delete this;
    return static_cast<ULONG>(left);
  }

 protected:
  ComObjectBase() = default;
  // Runs the destructors of the whole object from Release.
  virtual ~ComObjectBase() = default;

  // The pointer QueryInterface hands out for an IID other than IUnknown, null for an
  // interface the object does not answer; by default only Interface is answered.
  virtual void* Find(REFIID riid) {
    return IsEqualIID(riid, IidOf<Interface>()) ? static_cast<Interface*>(this) : nullptr;
  }

 private:
  volatile LONG references_ = 1;
};
