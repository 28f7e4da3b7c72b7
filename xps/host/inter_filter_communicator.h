// Hands one filter its reader (the queue before it) and its writer (the queue
// after it, or the output package).
#pragma once

#include "xps/host/com_object.h"
#include "xps/platform/pipeline/pipeline_filter.h"
#include "xps/platform/pipeline/xps_document_interfaces.h"

class InterFilterCommunicator : public ComObject<IInterFilterCommunicator> {
 public:
  InterFilterCommunicator(ComRef<IXpsDocumentProvider> reader, ComRef<IXpsDocumentConsumer> writer);

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  HRESULT RequestReader(void** ppIReader) override;
  HRESULT RequestWriter(void** ppIWriter) override;

 private:
  ComRef<IXpsDocumentProvider> reader_;
  ComRef<IXpsDocumentConsumer> writer_;
};
