/*
 * Lets a filter read and replace the content type of an image part; the type itself is kept by the
 * PartObject base.
 */
#include "xps/host/image_part.h"

ImagePart::ImagePart(std::string name,
                     std::string contentType,
                     std::shared_ptr<PartContent> content)
    : PartObject(PartKind::kImage, std::move(name), std::move(contentType), std::move(content)) {}

HRESULT ImagePart::GetImageProperties(BSTR* pContentType) {
  if (pContentType == nullptr)
    return E_POINTER;
  return text::BstrOut(CurrentContentType(), pContentType);
}

HRESULT ImagePart::SetImageContent(BSTR contentType) {
  // A null or empty type is refused before anything changes, so the old one stays.
  if (contentType == nullptr || SysStringLen(contentType) == 0)
    return E_INVALIDARG;
  SetContentType(text::ToUtf8(contentType));
  return S_OK;
}
