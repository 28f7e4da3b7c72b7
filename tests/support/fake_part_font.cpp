#include "tests/support/fake_part_font.h"

namespace xps_test {

ComRef<FakePartFont> FakePartFont::Create(std::u16string uri,
                                          std::string content,
                                          std::u16string contentType,
                                          EXpsFontOptions options) {
  return Make<FakePartFont>(std::move(uri), std::move(content), std::move(contentType), options);
}

FakePartFont::FakePartFont(std::u16string uri,
                           std::string content,
                           std::u16string contentType,
                           EXpsFontOptions options)
    : FakePartBase(std::move(uri), std::move(content)),
      contentType_(std::move(contentType)),
      options_(options) {}

HRESULT FakePartFont::GetFontProperties(BSTR* pContentType, EXpsFontOptions* pFontOptions) {
  if (pContentType == nullptr || pFontOptions == nullptr)
    return E_POINTER;
  *pContentType = SysAllocStringLen(contentType_.data(), static_cast<UINT>(contentType_.size()));
  if (*pContentType == nullptr)
    return E_OUTOFMEMORY;
  *pFontOptions = options_;
  return S_OK;
}

HRESULT FakePartFont::SetFontContent(BSTR contentType) {
  contentType_.assign(contentType, SysStringLen(contentType));
  return S_OK;
}

HRESULT FakePartFont::SetFontOptions(EXpsFontOptions options) {
  options_ = options;
  return S_OK;
}

}  // namespace xps_test
