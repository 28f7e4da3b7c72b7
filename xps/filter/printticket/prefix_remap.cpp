/*
 * Keeps the renamings in the order they were added, without looking for duplicates, and hands out
 * copies by index.
 */
#include "xps/filter/printticket/prefix_remap.h"

HRESULT CXDPrefixRemap::Add(const WCHAR* oldName, const WCHAR* newName, const WCHAR* uri) {
  if (oldName == nullptr || newName == nullptr || uri == nullptr)
    return E_POINTER;
  try {
    entries_.push_back(Entry{CXDWideString(oldName), CXDWideString(newName), CXDWideString(uri)});
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT CXDPrefixRemap::GetAt(int index,
                              CXDWideString* oldName,
                              CXDWideString* newName,
                              CXDWideString* uri) const {
  // A negative index is treated like one past the end. Callers that need to know whether an entry
  // exists compare with GetCount first.
  if (index < 0 || index >= GetCount())
    return S_OK;
  if (oldName != nullptr)
    *oldName = entries_[index].oldName;
  if (newName != nullptr)
    *newName = entries_[index].newName;
  if (uri != nullptr)
    *uri = entries_[index].uri;
  return S_OK;
}
