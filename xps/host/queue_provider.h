// The reader a filter takes its parts from: the queue its upstream fills.
#pragma once

#include <memory>

#include "xps/host/com_object.h"
#include "xps/host/part_queue.h"
#include "xps/platform/pipeline/xps_document_interfaces.h"

class QueueProvider : public ComObject<IXpsDocumentProvider> {
 public:
  explicit QueueProvider(std::shared_ptr<PartQueue> queue);

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  HRESULT GetXpsPart(IUnknown** ppIUnknown) override;

 private:
  std::shared_ptr<PartQueue> queue_;
};
