/*
 * Holds named VARIANT values in one map behind one mutex, so that calls from several threads see
 * whole values. Each method checks its pointers first, then works on the map under the lock.
 */
#include "xps/host/property_bag.h"

HRESULT PropertyBag::QueryInterface(REFIID riid, void** ppv) {
  return QueryAmong<IPrintPipelinePropertyBag>(riid, ppv);
}

HRESULT PropertyBag::AddProperty(LPCWSTR pszName, const VARIANT* pVar) {
  if (pszName == nullptr || pVar == nullptr)
    return E_POINTER;
  // Copied before the lock is taken, so that other callers wait only for the map work.
  VariantValue copy = VariantValue::CopyOf(*pVar);
  std::lock_guard<std::mutex> hold(lock_);
  values_[std::u16string(pszName)] = copy;
  return S_OK;
}

HRESULT PropertyBag::GetProperty(LPCWSTR pszName, VARIANT* pVar) {
  if (pszName == nullptr || pVar == nullptr)
    return E_POINTER;
  // Overwrites pVar without freeing what it held, so the caller must pass one that owns nothing; a
  // missing name leaves it VT_EMPTY.
  VariantInit(pVar);
  std::lock_guard<std::mutex> hold(lock_);
  const auto found = values_.find(std::u16string(pszName));
  if (found == values_.end())
    return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
  return VariantCopy(pVar, &found->second.get());
}

BOOL PropertyBag::DeleteProperty(LPCWSTR pszName) {
  if (pszName == nullptr)
    return FALSE;
  // Declared before the guard, so it is destroyed after the mutex is free again.
  VariantValue removed;
  std::lock_guard<std::mutex> hold(lock_);
  const auto found = values_.find(std::u16string(pszName));
  if (found == values_.end())
    return FALSE;
  removed = found->second;
  values_.erase(found);
  return TRUE;
}
