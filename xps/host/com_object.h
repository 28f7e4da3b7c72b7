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

// A second interface of an object, answered by it and sharing its count: what the
// host asks of its own objects, beside the interface filters see.
template <class View, class Owner>
class ForwardingView : public View {
 public:
  explicit ForwardingView(Owner* owner) : owner_(owner) {}
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    return owner_->QueryInterface(riid, ppv);
  }
  ULONG AddRef() override { return owner_->AddRef(); }
  ULONG Release() override { return owner_->Release(); }

 protected:
  Owner* owner() const { return owner_; }

 private:
  Owner* owner_;
};

// Makes a new object with its first reference owned by the result.
template <class T, class... Args>
ComRef<T> MakeComObject(Args&&... args) {
  return ComRef<T>::Adopt(new T(std::forward<Args>(args)...));
}
