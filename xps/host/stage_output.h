// The writer a filter is handed: passes every part on to the next filter's queue or
// to the package writer as it comes, but holds the filter's CloseSender until its
// StartOperation has returned. A filter may close its writer before it reports its
// own failure (it deletes the job or asks the pipeline to stop only afterwards), and
// what it sent up to then is no complete job: judged at the close, the output's
// structure would be blamed in place of the filter, and the next filter would run on
// to the end of a job cut short. Once the filter has returned, its own end is known
// and wins; only a filter that ended well has its close passed on.
#pragma once

#include <atomic>

#include "xps/host/com_object.h"
#include "xps/platform/pipeline/xps_document_interfaces.h"

class StageOutput : public ComObject<IXpsDocumentConsumer> {
 public:
  explicit StageOutput(ComRef<IXpsDocumentConsumer> next);

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  HRESULT SendXpsUnknown(IUnknown* pUnknown) override;
  HRESULT SendXpsDocument(IXpsDocument* pIXpsDocument) override;
  HRESULT SendFixedDocumentSequence(IFixedDocumentSequence* pIFixedDocumentSequence) override;
  HRESULT SendFixedDocument(IFixedDocument* pIFixedDocument) override;
  HRESULT SendFixedPage(IFixedPage* pIFixedPage) override;
  // Notes the close; nothing is sent after it.
  HRESULT CloseSender() override;
  HRESULT GetNewEmptyPart(LPCWSTR uri,
                          REFIID riid,
                          void** ppNewObject,
                          IPrintWriteStream** ppWriteStream) override;

  // Whether the filter has closed its writer.
  bool closeAsked() const { return closeAsked_.load(); }
  // For the filter's thread once StartOperation has returned: the close it asked
  // for goes on to the next consumer, and that close's result is answered; S_OK
  // when it asked for none.
  HRESULT PassClose();

 private:
  // The next consumer while the filter may still send.
  HRESULT Open() const { return closeAsked_ ? E_UNEXPECTED : S_OK; }

  ComRef<IXpsDocumentConsumer> next_;
  std::atomic<bool> closeAsked_{false};
};
