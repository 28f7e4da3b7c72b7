/*
 * Forwards each part to the next consumer until the filter closes, then refuses more. The close
 * itself is only a flag, which PassClose later turns into a real CloseSender on the next consumer.
 */
#include "xps/host/stage_output.h"

StageOutput::StageOutput(ComRef<IXpsDocumentConsumer> next) : next_(std::move(next)) {}

HRESULT StageOutput::QueryInterface(REFIID riid, void** ppv) {
  return QueryAmong<IXpsDocumentConsumer>(riid, ppv);
}

HRESULT StageOutput::SendXpsUnknown(IUnknown* pUnknown) {
  // After the close this returns E_UNEXPECTED, and the next consumer does not see the part.
  RETURN_IF_FAILED(Open());
  return next_->SendXpsUnknown(pUnknown);
}

HRESULT StageOutput::SendXpsDocument(IXpsDocument* pIXpsDocument) {
  RETURN_IF_FAILED(Open());
  return next_->SendXpsDocument(pIXpsDocument);
}

HRESULT StageOutput::SendFixedDocumentSequence(IFixedDocumentSequence* pIFixedDocumentSequence) {
  RETURN_IF_FAILED(Open());
  return next_->SendFixedDocumentSequence(pIFixedDocumentSequence);
}

HRESULT StageOutput::SendFixedDocument(IFixedDocument* pIFixedDocument) {
  RETURN_IF_FAILED(Open());
  return next_->SendFixedDocument(pIFixedDocument);
}

HRESULT StageOutput::SendFixedPage(IFixedPage* pIFixedPage) {
  RETURN_IF_FAILED(Open());
  return next_->SendFixedPage(pIFixedPage);
}

HRESULT StageOutput::CloseSender() {
  // Answers S_OK at once; a failure of the real close shows only in PassClose's result.
  closeAsked_ = true;
  return S_OK;
}

HRESULT StageOutput::GetNewEmptyPart(LPCWSTR uri,
                                     REFIID riid,
                                     void** ppNewObject,
                                     IPrintWriteStream** ppWriteStream) {
  // Not held back by the close: a part may still be made then, but no longer sent.
  return next_->GetNewEmptyPart(uri, riid, ppNewObject, ppWriteStream);
}

HRESULT StageOutput::PassClose() {
  // The flag is not cleared, so a second call would close the next consumer again.
  return closeAsked_ ? next_->CloseSender() : S_OK;
}
