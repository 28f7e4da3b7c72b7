// CXDException: the framework's only exception. It carries one HRESULT, is thrown by
// helpers that cannot return a code (string building, constructors) and is turned back
// into that HRESULT at every COM method boundary.
#pragma once

#include <new>

#include "xps/platform/com/hresult.h"

class CXDException {
 public:
  explicit CXDException(HRESULT hr) : hr_(hr) {}

  HRESULT GetHResult() const { return hr_; }

 private:
  HRESULT hr_;
};

inline void ThrowIfFailed(HRESULT hr) {
  if (FAILED(hr))
    throw CXDException(hr);
}

// For use inside catch (...) at a COM boundary: no C++ exception may cross into the
// pipeline, so every kind becomes an HRESULT.
inline HRESULT HresultFromCaughtException() {
  try {
    throw;
  } catch (const CXDException& e) {
    return e.GetHResult();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}
