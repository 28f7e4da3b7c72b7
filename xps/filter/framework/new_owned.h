// NewOwned and NewOwnedBytes: objects and byte buffers that the framework and the filters
// own through std::unique_ptr, made so that a failure is an HRESULT (E_OUTOFMEMORY, or
// what a constructor throws) rather than an exception, for code that answers HRESULTs.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

#include "xps/filter/framework/exception.h"
#include "xps/platform/com/hresult.h"

// A new T made with args into *out, replacing what it held. E_POINTER for a null out;
// E_OUTOFMEMORY; what T's constructor throws, as its HRESULT. *out keeps what it held on
// failure.
template <class T, class... Args>
HRESULT NewOwned(std::unique_ptr<T>* out, Args&&... args) {
  if (out == nullptr)
    return E_POINTER;
  try {
    *out = std::make_unique<T>(std::forward<Args>(args)...);
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

// A buffer of count bytes into *out, replacing what it held. The bytes are left as the
// allocation gives them: every buffer is written before it is read, and setting them
// first would cost one more pass over each. E_POINTER for a null out; E_OUTOFMEMORY, with
// *out then null.
template <class Byte>
HRESULT NewOwnedBytes(size_t count, std::unique_ptr<Byte[]>* out) {
  static_assert(sizeof(Byte) == 1, "a buffer of bytes");
  if (out == nullptr)
    return E_POINTER;
  out->reset(new (std::nothrow) Byte[count]);
  return *out ? S_OK : E_OUTOFMEMORY;
}
