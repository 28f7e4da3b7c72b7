#include "xps/host/queue_consumer.h"

#include "xps/host/part_factory.h"
#include "xps/host/text.h"

QueueConsumer::QueueConsumer(std::shared_ptr<PartQueue> queue) : queue_(std::move(queue)) {}

HRESULT QueueConsumer::QueryInterface(REFIID riid, void** ppv) {
  return QueryAmong<IXpsDocumentConsumer>(riid, ppv);
}

HRESULT QueueConsumer::Send(IUnknown* part) {
  if (part == nullptr)
    return E_POINTER;
  if (closed_)
    return E_UNEXPECTED;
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
  closed_ = true;
  queue_->Close();
  return S_OK;
}

HRESULT QueueConsumer::GetNewEmptyPart(LPCWSTR uri,
                                       REFIID riid,
                                       void** ppNewObject,
                                       IPrintWriteStream** ppWriteStream) {
  if (uri == nullptr || ppNewObject == nullptr || ppWriteStream == nullptr)
    return E_POINTER;
  *ppNewObject = nullptr;
  *ppWriteStream = nullptr;
  PartKind kind;
  if (!part_kind::FromInterface(riid, &kind))
    return E_NOINTERFACE;
  std::string name;
  RETURN_IF_FAILED(names_.NameForNewPart(text::ToUtf8(uri), &name));
  return PartFactory::NewPart(kind, name, riid, ppNewObject, ppWriteStream);
}
