// The one way the system makes its COM objects (the filter objects, the SAX content
// handlers, the stream objects): NewComObject makes one and hands out the reference of
// construction; CreateComObject makes one and hands it out queried for an interface, as
// each filter library makes its filter object: directly, without a class factory.
#pragma once

#include <new>
#include <utility>

#include "xps/filter/framework/exception.h"
#include "xps/platform/com/unknown.h"

// A new object of class T, made with args, in *out with the one reference it is made
// with (the caller's to release). E_POINTER for a null out; E_OUTOFMEMORY when there is
// no memory for it; what its constructor throws, as its HRESULT (the memory is then freed
// again as the new-expression unwinds). *out is null on failure. A class whose
// constructor is private names this function template its friend.
template <class T, class Out, class... Args>
HRESULT NewComObject(Out** out, Args&&... args) {
  if (out == nullptr)
    return E_POINTER;
  *out = nullptr;
  T* object = nullptr;
  try {
    object = new (std::nothrow) T(std::forward<Args>(args)...);
  } catch (...) {
    return HresultFromCaughtException();
  }
  if (object == nullptr)
    return E_OUTOFMEMORY;
  *out = object;
  return S_OK;
}

// Makes one object of class T, hands it out queried for riid and drops the reference of
// construction, so that an interface the object does not answer destroys it again.
template <class T>
HRESULT CreateComObject(REFIID riid, void** ppv) {
  if (ppv == nullptr)
    return E_POINTER;
  *ppv = nullptr;
  T* object = nullptr;
  RETURN_IF_FAILED(NewComObject<T>(&object));
  const HRESULT hr = object->QueryInterface(riid, ppv);
  object->Release();
  return hr;
}
