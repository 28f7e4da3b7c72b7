// The writer of a filter that has another filter after it: every part sent goes
// into the next filter's queue as it is.
#pragma once

#include <atomic>
#include <memory>

#include "xps/host/com_object.h"
#include "xps/host/consumer_names.h"
#include "xps/host/part_queue.h"
#include "xps/platform/pipeline/xps_document_interfaces.h"

class QueueConsumer : public ComObject<IXpsDocumentConsumer> {
 public:
  // onWriteFailure: see ConsumerNames.
  explicit QueueConsumer(std::shared_ptr<PartQueue> queue,
                         PartContent::FailureSink onWriteFailure = {});

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  HRESULT SendXpsUnknown(IUnknown* pUnknown) override;
  HRESULT SendXpsDocument(IXpsDocument* pIXpsDocument) override;
  HRESULT SendFixedDocumentSequence(IFixedDocumentSequence* pIFixedDocumentSequence) override;
  HRESULT SendFixedDocument(IFixedDocument* pIFixedDocument) override;
  HRESULT SendFixedPage(IFixedPage* pIFixedPage) override;
  HRESULT CloseSender() override;
  HRESULT GetNewEmptyPart(LPCWSTR uri,
                          REFIID riid,
                          void** ppNewObject,
                          IPrintWriteStream** ppWriteStream) override;

  bool closed() const { return closed_.load(); }

 private:
  HRESULT Send(IUnknown* part);

  std::shared_ptr<PartQueue> queue_;
  ConsumerNames names_;
  std::atomic<bool> closed_{false};
};
