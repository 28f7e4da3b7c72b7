/*
 * Hands out the next part of a PartQueue at each call, passing the queue's own failure code on.
 */
#include "xps/host/queue_provider.h"

QueueProvider::QueueProvider(std::shared_ptr<PartQueue> queue) : queue_(std::move(queue)) {}

HRESULT QueueProvider::QueryInterface(REFIID riid, void** ppv) {
  return QueryAmong<IXpsDocumentProvider>(riid, ppv);
}

HRESULT QueueProvider::GetXpsPart(IUnknown** ppIUnknown) {
  if (ppIUnknown == nullptr)
    return E_POINTER;
  *ppIUnknown = nullptr;
  ComRef<IUnknown> part;
  // A failed Pop leaves the caller's pointer null; on success Detach gives the caller the
  // reference, to release.
  RETURN_IF_FAILED(queue_->Pop(&part));
  *ppIUnknown = part.Detach();
  return S_OK;
}
