// Base of the host's COM objects: the platform's reference count (1 for the
// creator, deleted on the last Release) and a QueryInterface over a list.
#pragma once

#include <utility>

#include "xps/host/com_ref.h"
#include "xps/platform/com/com_object_base.h"

template <class Interface>
class ComObject : public ComObjectBase<Interface> {
 public:
  ComObject() = default;

 protected:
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
    this->AddRef();
    return S_OK;
  }
};

// Makes a new object with its first reference owned by the result.
template <class T, class... Args>
ComRef<T> MakeComObject(Args&&... args) {
  return ComRef<T>::Adopt(new T(std::forward<Args>(args)...));
}
