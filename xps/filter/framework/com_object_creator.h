// CreateComObject: makes one COM object of class T, hands it out queried for riid and
// drops the reference of construction, so that an interface the object does not answer
// destroys it again. This is how each filter library makes its filter object: directly,
// without a class factory.
#pragma once

#include <new>

#include "xps/filter/framework/exception.h"
#include "xps/platform/com/unknown.h"

template <class T>
HRESULT CreateComObject(REFIID riid, void** ppv) {
  if (ppv == nullptr)
    return E_POINTER;
  *ppv = nullptr;
  T* object = nullptr;
  try {
    // A constructor that throws frees the memory again as the new-expression unwinds.
    object = new (std::nothrow) T();
  } catch (...) {
    return HresultFromCaughtException();
  }
  if (object == nullptr)
    return E_OUTOFMEMORY;
  const HRESULT hr = object->QueryInterface(riid, ppv);
  object->Release();
  return hr;
}
