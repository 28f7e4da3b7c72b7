/*
 * Holds a reference to both neighbours of a filter from construction on, and shares one out at
 * each request.
 */
#include "xps/host/inter_filter_communicator.h"

InterFilterCommunicator::InterFilterCommunicator(ComRef<IXpsDocumentProvider> reader,
                                                 ComRef<IXpsDocumentConsumer> writer)
    : reader_(std::move(reader)), writer_(std::move(writer)) {}

HRESULT InterFilterCommunicator::QueryInterface(REFIID riid, void** ppv) {
  return QueryAmong<IInterFilterCommunicator>(riid, ppv);
}

HRESULT InterFilterCommunicator::RequestReader(void** ppIReader) {
  if (ppIReader == nullptr)
    return E_POINTER;
  // The pointer goes through a typed local, so the caller's variable is written only after
  // ShareOut succeeds and holds the address of that very interface.
  IXpsDocumentProvider* reader = nullptr;
  RETURN_IF_FAILED(ShareOut(reader_.get(), &reader));
  *ppIReader = reader;
  return S_OK;
}

HRESULT InterFilterCommunicator::RequestWriter(void** ppIWriter) {
  if (ppIWriter == nullptr)
    return E_POINTER;
  IXpsDocumentConsumer* writer = nullptr;
  RETURN_IF_FAILED(ShareOut(writer_.get(), &writer));
  *ppIWriter = writer;
  return S_OK;
}
