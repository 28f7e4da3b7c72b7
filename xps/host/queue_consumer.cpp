/*
 * Feeds the parts a filter sends into a PartQueue. The typed Send methods all end in one Send,
 * which refuses null and closed, notes the part with names_ and pushes it; CloseSender closes both
 * this writer and the queue. New parts come from the same names_ object, so it learns both of
 * parts made here and of parts sent.
 */
#include "xps/host/queue_consumer.h"

QueueConsumer::QueueConsumer(std::shared_ptr<PartQueue> queue,
                             PartContent::FailureSink onWriteFailure)
    : queue_(std::move(queue)), names_(std::move(onWriteFailure)) {}

HRESULT QueueConsumer::QueryInterface(REFIID riid, void** ppv) {
  return QueryAmong<IXpsDocumentConsumer>(riid, ppv);
}

HRESULT QueueConsumer::Send(IUnknown* part) {
  if (part == nullptr)
    return E_POINTER;
  if (closed_)
    return E_UNEXPECTED;
  // Noted before the push: once it is in the queue, the reading side may take the part at once.
  names_.NoteSent(part);
  return queue_->Push(ComRef<IUnknown>::Share(part));
}

HRESULT QueueConsumer::SendXpsUnknown(IUnknown* pUnknown) {
  return Send(pUnknown);
}
HRESULT QueueConsumer::SendXpsDocument(IXpsDocument* pIXpsDocument) {
  return Send(pIXpsDocument);
}
HRESULT QueueConsumer::SendFixedDocumentSequence(IFixedDocumentSequence* pIFixedDocumentSequence) {
  return Send(pIFixedDocumentSequence);
}
HRESULT QueueConsumer::SendFixedDocument(IFixedDocument* pIFixedDocument) {
  return Send(pIFixedDocument);
}
HRESULT QueueConsumer::SendFixedPage(IFixedPage* pIFixedPage) {
  return Send(pIFixedPage);
}

HRESULT QueueConsumer::CloseSender() {
  // Set before the queue closes, so that a later Send is answered E_UNEXPECTED here and does not
  // reach the closed queue.
  closed_ = true;
  queue_->Close();
  return S_OK;
}

HRESULT QueueConsumer::GetNewEmptyPart(LPCWSTR uri,
                                       REFIID riid,
                                       void** ppNewObject,
                                       IPrintWriteStream** ppWriteStream) {
  return names_.NewEmptyPart(uri, riid, ppNewObject, ppWriteStream);
}
