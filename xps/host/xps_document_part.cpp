/*
 * Serves the package thumbnail under a lock and answers IHostPackage through a view held inside
 * the same object.
 */
#include "xps/host/xps_document_part.h"

XpsDocumentPart::XpsDocumentPart(ComRef<IPartThumbnail> thumbnail, std::vector<HostAttachment> kept)
    : thumbnail_(std::move(thumbnail)), kept_(std::move(kept)), hostView_(this) {}

HRESULT XpsDocumentPart::QueryInterface(REFIID riid, void** ppv) {
  if (ppv != nullptr && IsEqualIID(riid, IID_IHostPackage)) {
    *ppv = static_cast<IHostPackage*>(&hostView_);
    // The count taken belongs to this object, so the view lives as long as its owner.
    AddRef();
    return S_OK;
  }
  return QueryAmong<IXpsDocument>(riid, ppv);
}

HRESULT XpsDocumentPart::GetThumbnail(IPartThumbnail** ppThumbnail) {
  if (ppThumbnail == nullptr)
    return E_POINTER;
  std::lock_guard<std::mutex> hold(lock_);
  *ppThumbnail = nullptr;
  if (!thumbnail_)
    return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
  return ShareOut(thumbnail_.get(), ppThumbnail);
}

HRESULT XpsDocumentPart::SetThumbnail(IPartThumbnail* pThumbnail) {
  // Declared before the guard, so destroyed after it: the swapped-out thumbnail's Release cannot
  // run under lock_.
  ComRef<IPartThumbnail> thumbnail = ComRef<IPartThumbnail>::Share(pThumbnail);
  std::lock_guard<std::mutex> hold(lock_);
  std::swap(thumbnail_, thumbnail);
  return S_OK;  // the old thumbnail is released outside the lock
}
