// CXDComPtr: owns one counted interface pointer (null allowed) and releases it.
#pragma once

#include "xps/platform/com/unknown.h"

template <class T>
class CXDComPtr {
 public:
  CXDComPtr() = default;
  // Holds p and adds a reference to it.
  CXDComPtr(T* p) : p_(p) {  // NOLINT: converting, like the pointer it owns
    if (p_ != nullptr)
      p_->AddRef();
  }
  CXDComPtr(const CXDComPtr& other) : CXDComPtr(other.p_) {}
  CXDComPtr(CXDComPtr&& other) noexcept : p_(other.Detach()) {}
  ~CXDComPtr() { Reset(); }

  // Adds a reference to the new pointer before releasing the old one, so assigning a
  // pointer to itself, or one that the old object alone keeps alive, is safe.
  CXDComPtr& operator=(T* p) {
    if (p != nullptr)
      p->AddRef();
    T* old = p_;
    p_ = p;
    if (old != nullptr)
      old->Release();
    return *this;
  }
  CXDComPtr& operator=(const CXDComPtr& other) { return *this = other.p_; }
  CXDComPtr& operator=(CXDComPtr&& other) noexcept {
    if (this != &other)
      Attach(other.Detach());
    return *this;
  }

  T* Get() const { return p_; }
  T* operator->() const { return p_; }
  operator T*() const { return p_; }  // NOLINT: passes as the raw pointer to COM calls
  explicit operator bool() const { return p_ != nullptr; }

  // Holds p, taking over the reference that comes with it, and releases the pointer held
  // before: when that is p itself, the reference this holder had, so one remains.
  T* Attach(T* p) {
    T* old = p_;
    p_ = p;
    if (old != nullptr)
      old->Release();
    return p_;
  }
  // Hands the pointer, with its reference, to the caller.
  T* Detach() {
    T* p = p_;
    p_ = nullptr;
    return p;
  }
  void Reset() { Attach(nullptr); }

  // Releases the held pointer and gives its slot, for an out-parameter.
  T** Put() {
    Reset();
    return &p_;
  }
  void** PutVoid() { return reinterpret_cast<void**>(Put()); }

  // QueryInterface of the held pointer for Q's interface ID. A null held pointer gives
  // E_POINTER.
  template <class Q>
  HRESULT QueryInterface(Q** out) const {
    if (out == nullptr)
      return E_POINTER;
    *out = nullptr;
    if (p_ == nullptr)
      return E_POINTER;
    return p_->QueryInterface(IidOf<Q>(), reinterpret_cast<void**>(out));
  }
  template <class Q>
  HRESULT QueryInterface(CXDComPtr<Q>& out) const {
    return QueryInterface(out.Put());
  }

 private:
  T* p_ = nullptr;
};
