#include "xps/host/xps_document_part.h"

HRESULT XpsDocumentPart::QueryInterface(REFIID riid, void** ppv) {
  return QueryAmong<IXpsDocument>(riid, ppv);
}

HRESULT XpsDocumentPart::GetThumbnail(IPartThumbnail** ppThumbnail) {
  if (ppThumbnail == nullptr)
    return E_POINTER;
  *ppThumbnail = nullptr;
  return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
}

HRESULT XpsDocumentPart::SetThumbnail(IPartThumbnail*) {
  return E_NOTIMPL;
}
