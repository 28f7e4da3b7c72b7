// CXDXpsFilter: the XPS filter base. It obtains the reader (IXpsDocumentProvider) and the
// writer (IXpsDocumentConsumer) from the pipeline, runs the part loop and calls one
// virtual hook per part kind. With no hook overridden it is a pass-through filter that
// sends every part on unchanged and keeps the job and document ticket levels up to date.
//
// A hook borrows the part it receives: the loop releases it after the hook returns, and a
// hook that keeps it adds a reference. Hooks return HRESULTs; a failure ends the loop.
#pragma once

#include <vector>

#include "xps/filter/base/pipeline_filter.h"
#include "xps/filter/base/resource_map.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/wide_string.h"
#include "xps/platform/pipeline/xps_document_interfaces.h"

class CXDXpsFilter : public CXDPipelineFilter {
 public:
  CXDXpsFilter() = default;

  // The part loop; see the failure ladder in the source. Runs in its own single-threaded
  // apartment and reports the finish once on every path.
  HRESULT StartOperation() override;

  // Writes ticket as UTF-8 markup with its XML declaration: the declaration followed
  // directly by the document element's markup.
  static HRESULT WriteTicketXml(IXMLDOMDocument2* ticket, IPrintWriteStream* stream);
  // A new print-ticket part named name in consumer, holding ticket, set as target's
  // print ticket (target is a page, a document or the sequence). ticket or target null:
  // E_POINTER; an empty name: E_INVALIDARG; no consumer: E_PENDING. The part's stream is
  // closed whatever the write gave; the ticket is set only when the write succeeded.
  template <class Target>
  static HRESULT WriteTicketPart(IXpsDocumentConsumer* consumer,
                                 IXMLDOMDocument2* ticket,
                                 BSTR name,
                                 Target* target);

 protected:
  ~CXDXpsFilter() override;

  // The hooks, one per part kind.
  virtual HRESULT OnFixedDocument(IFixedDocument* document);
  virtual HRESULT OnFixedDocumentSequence(IFixedDocumentSequence* sequence);
  virtual HRESULT OnXpsDocument(IXpsDocument* document);
  virtual HRESULT OnFixedPage(IFixedPage* page);
  virtual HRESULT OnEndOfParts();
  // Obtains the reader and the writer and checks their kinds.
  virtual HRESULT RequestReaderWriter();
  // A new print-ticket part named name holding ticket, attached to the target.
  virtual HRESULT WritePagePrintTicket(IXMLDOMDocument2* ticket, BSTR name, IFixedPage* page);
  virtual HRESULT WriteDocumentPrintTicket(IXMLDOMDocument2* ticket,
                                           BSTR name,
                                           IFixedDocument* document);
  virtual HRESULT WriteSequencePrintTicket(IXMLDOMDocument2* ticket,
                                           BSTR name,
                                           IFixedDocumentSequence* sequence);
  // Deletes the running job through the spooler under the job user's token. S_OK when
  // the spooler deleted it; a failure when the job was not deleted.
  virtual HRESULT DeletePrintJob();
  // Clears resources, then sends page on.
  virtual HRESULT SendPage(IFixedPage* page, std::vector<CXDWideString>* resources, void* unused);

  // What the loop does with a failure hr; also used by filters with a loop of their own.
  // Answers the result StartOperation returns.
  HRESULT HandleLoopFailure(HRESULT hr);
  // Takes every remaining part from the reader and releases it (a cancelled job).
  void DrainParts();
  // Deletes the job when the Windows version test holds; asks the pipeline to shut down
  // with reason when it does not, or when the job could not be deleted.
  void DeleteJobOrShutDown(HRESULT reason);

  // Brings the job ticket level up to date from the sequence. When the sequence's own
  // ticket names the feature (a filter's keyword), *ticket is the effective job ticket,
  // borrowed from the ticket manager, and the answer S_OK; otherwise S_FALSE and null.
  HRESULT UpdateJobTicketNaming(IFixedDocumentSequence* sequence,
                                const WCHAR* feature,
                                IXMLDOMDocument2** ticket);

  IXpsDocumentProvider* GetReader() const { return reader_.Get(); }
  IXpsDocumentConsumer* GetWriter() const { return writer_.Get(); }
  CXDResourceMap& GetResourceMap() { return resourceMap_; }

 private:
  // Steps 2 to 8 of StartOperation, inside the apartment.
  HRESULT RunJob();
  HRESULT RunPartLoop();
  HRESULT DispatchPart(IUnknown* part);

  // Declared in this order so that the destructor drops the resource map first, then
  // releases the writer, then the reader.
  CXDComPtr<IXpsDocumentProvider> reader_;
  CXDComPtr<IXpsDocumentConsumer> writer_;
  CXDResourceMap resourceMap_;
};

template <class Target>
HRESULT CXDXpsFilter::WriteTicketPart(IXpsDocumentConsumer* consumer,
                                      IXMLDOMDocument2* ticket,
                                      BSTR name,
                                      Target* target) {
  if (ticket == nullptr || target == nullptr)
    return E_POINTER;
  if (SysStringLen(name) == 0)
    return E_INVALIDARG;
  if (consumer == nullptr)
    return E_PENDING;
  CXDComPtr<IPartPrintTicket> part;
  CXDComPtr<IPrintWriteStream> stream;
  RETURN_IF_FAILED(
      consumer->GetNewEmptyPart(name, IID_IPartPrintTicket, part.PutVoid(), stream.Put()));
  if (!part || !stream)
    return E_FAIL;
  const HRESULT written = WriteTicketXml(ticket, stream);
  stream->Close();
  RETURN_IF_FAILED(written);
  return target->SetPrintTicket(part);
}
