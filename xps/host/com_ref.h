// Owner of one counted reference to a COM interface.
#pragma once

#include <utility>

#include "xps/platform/com/unknown.h"

template <class T>
class ComRef {
 public:
  ComRef() = default;
  // Takes over a reference the caller already holds.
  static ComRef Adopt(T* pointer) {
    ComRef ref;
    ref.pointer_ = pointer;
    return ref;
  }
  // Adds a reference of its own.
  static ComRef Share(T* pointer) {
    if (pointer != nullptr)
      pointer->AddRef();
    return Adopt(pointer);
  }

  ComRef(const ComRef& other) : pointer_(other.pointer_) {
    if (pointer_ != nullptr)
      pointer_->AddRef();
  }
  ComRef(ComRef&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  ComRef& operator=(ComRef other) noexcept {
    std::swap(pointer_, other.pointer_);
    return *this;
  }
  ~ComRef() { Reset(); }

  void Reset() {
    if (pointer_ != nullptr)
      std::exchange(pointer_, nullptr)->Release();
  }
  T* get() const { return pointer_; }
  T* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }
  // For out-parameters: releases what is held and hands out the slot.
  T** Receive() {
    Reset();
    return &pointer_;
  }
  void** ReceiveVoid() { return reinterpret_cast<void**>(Receive()); }
  // Hands the reference to the caller.
  T* Detach() { return std::exchange(pointer_, nullptr); }

  // The same object through another of its interfaces; empty when it has none.
  template <class U>
  ComRef<U> Query() const {
    ComRef<U> other;
    if (pointer_ != nullptr)
      pointer_->QueryInterface(IidOf<U>(), other.ReceiveVoid());
    return other;
  }

 private:
  T* pointer_ = nullptr;
};

// Writes a new reference to object into an out-parameter.
template <class T, class U>
HRESULT ShareOut(U* object, T** out) {
  if (out == nullptr)
    return E_POINTER;
  *out = object;
  if (object != nullptr)
    object->AddRef();
  return S_OK;
}
