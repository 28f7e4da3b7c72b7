/*
 * Searches the in-process table from the start and lets the first entry with a matching class ID
 * create the object and answer for riid.
 */
#include "xps/platform/com/create_instance.h"

#include "xps/platform/com/class_table.h"

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD, REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  for (const InProcessClass& entry : InProcessClassTable()) {
    if (entry.clsid != nullptr && IsEqualCLSID(*entry.clsid, clsid)) return entry.create(riid, ppv);
  }
  return REGDB_E_CLASSNOTREG;
}
