#include "tests/support/fake_part_image.h"

namespace xps_test {

ComRef<FakePartImage> FakePartImage::Create(std::u16string uri,
                                            std::string content,
                                            std::u16string contentType) {
  return Make<FakePartImage>(std::move(uri), std::move(content), std::move(contentType));
}

FakePartImage::FakePartImage(std::u16string uri, std::string content, std::u16string contentType)
    : FakePartBase(std::move(uri), std::move(content)), contentType_(std::move(contentType)) {}

HRESULT FakePartImage::GetImageProperties(BSTR* pContentType) {
  if (pContentType == nullptr)
    return E_POINTER;
  *pContentType = SysAllocStringLen(contentType_.data(), static_cast<UINT>(contentType_.size()));
  return *pContentType != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT FakePartImage::SetImageContent(BSTR contentType) {
  contentType_.assign(contentType, SysStringLen(contentType));
  return S_OK;
}

}  // namespace xps_test
