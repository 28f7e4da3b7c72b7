// An owning reference to a COM object for the fakes and the tests that drive them.
#pragma once

#include <utility>

#include "xps/platform/com/unknown.h"

namespace xps_test {

template <class T>
class ComRef {
 public:
  ComRef() = default;
  // Adds a reference of its own.
  ComRef(T* object) : object_(object) {  // NOLINT: implicit on purpose, like an ATL pointer
    if (object_ != nullptr)
      object_->AddRef();
  }
  ComRef(const ComRef& other) : ComRef(other.object_) {}
  ComRef(ComRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  template <class U>
  ComRef(const ComRef<U>& other) : ComRef(static_cast<T*>(other.get())) {}
  ~ComRef() { Reset(); }

  ComRef& operator=(ComRef other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  // Takes over a reference the caller owns (a freshly made object).
  static ComRef Adopt(T* object) {
    ComRef ref;
    ref.object_ = object;
    return ref;
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  // Passes as the raw pointer to COM calls, borrowed.
  operator T*() const { return object_; }  // NOLINT: implicit on purpose
  explicit operator bool() const { return object_ != nullptr; }

  // Releases what is held and gives the address for an out-parameter.
  T** Put() {
    Reset();
    return &object_;
  }
  void** PutVoid() { return reinterpret_cast<void**>(Put()); }

  void Reset() {
    if (object_ != nullptr)
      std::exchange(object_, nullptr)->Release();
  }
  // Hands the reference to the caller.
  T* Detach() { return std::exchange(object_, nullptr); }

  // QueryInterface for another interface; empty when the object does not answer it.
  template <class U>
  ComRef<U> As() const {
    ComRef<U> other;
    if (object_ != nullptr)
      object_->QueryInterface(IidOf<U>(), other.PutVoid());
    return other;
  }

 private:
  T* object_ = nullptr;
};

}  // namespace xps_test
