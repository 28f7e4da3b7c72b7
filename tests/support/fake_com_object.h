// The COM object base of every fake: an interlocked reference count and
// QueryInterface over IUnknown, the implemented interface and the bases listed.
#pragma once

#include <atomic>
#include <type_traits>

#include "tests/support/com_ref.h"
#include "tests/support/live_object_count.h"

namespace xps_test {

// Interface is the one interface the fake implements; Bases are the interfaces it
// derives from that QueryInterface must answer as well (IPartBase for a page).
template <class Interface, class... Bases>
class FakeComObject : public Interface {
  static_assert((std::is_base_of_v<Bases, Interface> && ...),
                "every answered base must be a base of the interface");

 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr)
      return E_POINTER;
    *ppv = nullptr;
    if (riid == IID_IUnknown || riid == IidOf<Interface>() || ((riid == IidOf<Bases>()) || ...)) {
      *ppv = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0)
      delete this;
    return left;
  }

  // References held right now (the test's own included).
  ULONG References() const { return references_.load(); }

 protected:
  FakeComObject() { LiveObjectCount::Add(); }
  virtual ~FakeComObject() { LiveObjectCount::Remove(); }
  FakeComObject(const FakeComObject&) = delete;
  FakeComObject& operator=(const FakeComObject&) = delete;

  // Makes a fake of class T with one reference, owned by the returned ComRef.
  template <class T, class... Args>
  static ComRef<T> Make(Args&&... args) {
    return ComRef<T>::Adopt(new T(std::forward<Args>(args)...));
  }

 private:
  std::atomic<ULONG> references_{1};
};

}  // namespace xps_test
