#include "xps/filter/framework/filter_helper.h"

#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/com_ptr.h"

HRESULT CXDFilterHelper::CopyPageResources(IFixedPage* source, IFixedPage* target) {
  if (source == nullptr || target == nullptr)
    return E_POINTER;
  CXDComPtr<IXpsPartIterator> parts;
  RETURN_IF_FAILED(source->GetXpsPartIterator(parts.Put()));
  if (!parts)
    return E_POINTER;
  parts->Reset();
  while (!parts->IsDone()) {
    CXDBstr uri;
    CXDComPtr<IUnknown> part;
    RETURN_IF_FAILED(parts->Current(uri.Put(), part.Put()));
    RETURN_IF_FAILED(target->SetPagePart(part));
    parts->Next();
  }
  return S_OK;
}
