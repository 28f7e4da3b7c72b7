#include "xps/filter/base/resource_map.h"

#include <new>

#include "xps/filter/framework/exception.h"

namespace {

std::u16string KeyOf(BSTR name) {
  return std::u16string(name != nullptr ? name : u"", SysStringLen(name));
}

// An exact copy of a BSTR (its whole length); throws E_OUTOFMEMORY.
CXDBstr CopyOf(BSTR name) {
  CXDBstr copy;
  copy.Attach(SysAllocStringLen(name, SysStringLen(name)));
  if (copy.IsNull())
    throw CXDException(E_OUTOFMEMORY);
  return copy;
}

}  // namespace

BOOL CXDResourceMap::Contains(BSTR oldName) const {
  return map_.count(KeyOf(oldName)) != 0 ? TRUE : FALSE;
}

HRESULT CXDResourceMap::Prepare(IXpsDocumentConsumer* consumer, BSTR oldName, BSTR newName) {
  if (consumer == nullptr)
    return E_POINTER;
  if (SysStringLen(oldName) == 0 || SysStringLen(newName) == 0)
    return E_INVALIDARG;
  try {
    // A part left pending by an earlier Prepare was never completed (its content failed
    // to be written); it must not be attached later under another name.
    DropPending();
    HRESULT hr = S_OK;
    if (!Contains(oldName))
      hr = MakePendingPart(consumer, newName);
    // The names are kept also after a failure, as the caller may still attach a part
    // cached for oldName.
    oldName_ = CopyOf(oldName);
    newName_ = CopyOf(newName);
    return hr;
  } catch (...) {
    DropPending();
    return HresultFromCaughtException();
  }
}

HRESULT CXDResourceMap::MakePendingPart(IXpsDocumentConsumer* consumer, BSTR newName) {
  CXDComPtr<IPartResourceDictionary> dictionary;
  CXDComPtr<IPrintWriteStream> stream;
  RETURN_IF_FAILED(consumer->GetNewEmptyPart(newName, IID_IPartResourceDictionary,
                                             dictionary.PutVoid(), stream.Put()));
  if (!dictionary || !stream)
    return E_FAIL;
  RETURN_IF_FAILED(dictionary.QueryInterface(pendingPart_));
  pendingStream_ = std::move(stream);
  return S_OK;
}

HRESULT CXDResourceMap::AttachToPage(IFixedPage* page) {
  if (page == nullptr)
    return E_POINTER;
  if (pendingStream_)
    RETURN_IF_FAILED(CachePendingPart());
  auto entry = map_.find(KeyOf(oldName_.Get()));
  HRESULT hr = E_FAIL;
  if (entry != map_.end() && entry->second.part)
    hr = page->SetPagePart(entry->second.part);
  oldName_.Attach(nullptr);
  newName_.Attach(nullptr);
  return hr;
}

HRESULT CXDResourceMap::CachePendingPart() {
  try {
    Entry& entry = map_[KeyOf(oldName_.Get())];
    entry.newName = CopyOf(newName_.Get());
    entry.part = pendingPart_;
  } catch (...) {
    // The container's failures are reported as E_FAIL.
    return E_FAIL;
  }
  DropPending();
  return S_OK;
}

void CXDResourceMap::DropPending() {
  pendingPart_.Reset();
  pendingStream_.Reset();
}
