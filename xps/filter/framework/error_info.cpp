#include "xps/filter/framework/error_info.h"

#include "xps/filter/framework/exception.h"

CXDErrorInfo::CXDErrorInfo(std::u16string_view description)
    : CXDComObject<IImgErrorInfo>(IID_IImgErrorInfo) {
  description_.Attach(SysAllocStringLen(description.data(), static_cast<UINT>(description.size())));
  if (description_.IsNull())
    throw CXDException(E_OUTOFMEMORY);
}

HRESULT CXDErrorInfo::GetDescription(BSTR* pbstrDescription) {
  if (pbstrDescription == nullptr)
    return E_POINTER;
  *pbstrDescription = SysAllocStringLen(description_.Get(), description_.Length());
  return *pbstrDescription != nullptr ? S_OK : E_OUTOFMEMORY;
}
