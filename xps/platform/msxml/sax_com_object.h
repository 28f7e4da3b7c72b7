// A reference-counted COM object of the SAX stand-in, and an owner of one reference.
#pragma once

#include <memory>

#include "xps/platform/com/interlocked.h"
#include "xps/platform/com/unknown.h"

// Answers IUnknown and Interface; the count starts at 1 and the last Release deletes.
template <class Interface>
class SaxComObject : public Interface {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr)
      return E_POINTER;
    if (riid == IID_IUnknown || riid == IidOf<Interface>()) {
      *ppv = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
  ULONG Release() override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0)
      delete this;
    return static_cast<ULONG>(left);
  }

 protected:
  SaxComObject() = default;
  virtual ~SaxComObject() = default;

 private:
  volatile LONG references_ = 1;
};

struct SaxComRelease {
  void operator()(IUnknown* object) const { object->Release(); }
};
// Owns one reference to a COM object.
template <class Interface>
using SaxComOwner = std::unique_ptr<Interface, SaxComRelease>;
