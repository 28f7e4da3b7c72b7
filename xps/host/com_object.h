// Base of the host's COM objects: an interlocked reference count that starts at 1
// and deletes the object on the last Release.
#pragma once

#include <utility>

#include "xps/host/com_ref.h"
#include "xps/platform/com/interlocked.h"
#include "xps/platform/com/unknown.h"

template <class Interface>
class ComObject : public Interface {
 public:
  ComObject() = default;
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  ULONG AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
  ULONG Release() override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0)
      delete this;
    return static_cast<ULONG>(left);
  }

 protected:
  virtual ~ComObject() = default;

  // Answers IUnknown and each interface of the list with this object.
  template <class... Answered>
  HRESULT QueryAmong(REFIID riid, void** ppv) {
    if (ppv == nullptr)
      return E_POINTER;
    *ppv = nullptr;
    if (!((IsEqualIID(riid, IidOf<Answered>())) || ... || IsEqualIID(riid, IID_IUnknown))) {
      return E_NOINTERFACE;
    }
    *ppv = static_cast<Interface*>(this);
    AddRef();
    return S_OK;
  }

 private:
  volatile LONG references_ = 1;
};

// Makes a new object with its first reference owned by the result.
template <class T, class... Args>
ComRef<T> MakeComObject(Args&&... args) {
  return ComRef<T>::Adopt(new T(std::forward<Args>(args)...));
}
