#include "xps/filter/base/xps_filter.h"

#include "xps/filter/framework/check_os_version.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/impersonation_scope.h"
#include "xps/filter/framework/utf8_output.h"
#include "xps/filter/framework/variant.h"
#include "xps/platform/com/apartment.h"
#include "xps/platform/win32/spooler.h"

namespace {

constexpr HRESULT kPrintCancelled = HRESULT_FROM_WIN32(ERROR_PRINT_CANCELLED);

// A HANDLE from the property bag, where the pipeline stores handles as VT_UINT_PTR.
HRESULT HandleFromValue(const VARIANT& value, HANDLE* handle) {
  *handle = nullptr;
  if (value.vt != VT_UINT_PTR)
    return E_INVALIDARG;
  *handle = reinterpret_cast<HANDLE>(value.uintPtrVal);
  return S_OK;
}

}  // namespace

CXDXpsFilter::~CXDXpsFilter() = default;

HRESULT CXDXpsFilter::StartOperation() {
  const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (FAILED(init)) {
    // COM was not entered, so it is not left either.
    NotifyFinished();
    return init;
  }
  HRESULT result = E_FAIL;
  try {
    result = RunJob();
  } catch (...) {
    // No exception may leave a COM method, and the apartment must still be left.
    result = HresultFromCaughtException();
  }
  CoUninitialize();
  NotifyFinished();
  return result;
}

HRESULT CXDXpsFilter::RunJob() {
  // Start-up failures end the run without closing the writer; the pipeline learns of
  // them from the result and the finish.
  RETURN_IF_FAILED(RequestReaderWriter());
  RETURN_IF_FAILED(LoadBasePrintTicket());
  HRESULT result = S_OK;
  try {
    result = RunPartLoop();
  } catch (...) {
    result = HresultFromCaughtException();
  }
  if (FAILED(result))
    result = HandleLoopFailure(result);
  writer_->CloseSender();
  return result;
}

HRESULT CXDXpsFilter::RunPartLoop() {
  for (;;) {
    CXDComPtr<IUnknown> part;
    RETURN_IF_FAILED(reader_->GetXpsPart(part.Put()));
    // The part taken at a shutdown is dropped, not passed on.
    if (!part || IsFinished())
      return OnEndOfParts();
    RETURN_IF_FAILED(DispatchPart(part));
  }
}

HRESULT CXDXpsFilter::DispatchPart(IUnknown* part) {
  CXDComPtr<IXpsDocument> xpsDocument;
  if (SUCCEEDED(part->QueryInterface(IID_IXpsDocument, xpsDocument.PutVoid())))
    return OnXpsDocument(xpsDocument);
  CXDComPtr<IFixedDocumentSequence> sequence;
  if (SUCCEEDED(part->QueryInterface(IID_IFixedDocumentSequence, sequence.PutVoid())))
    return OnFixedDocumentSequence(sequence);
  CXDComPtr<IFixedDocument> document;
  if (SUCCEEDED(part->QueryInterface(IID_IFixedDocument, document.PutVoid())))
    return OnFixedDocument(document);
  CXDComPtr<IFixedPage> page;
  if (SUCCEEDED(part->QueryInterface(IID_IFixedPage, page.PutVoid())))
    return OnFixedPage(page);
  return writer_->SendXpsUnknown(part);
}

HRESULT CXDXpsFilter::HandleLoopFailure(HRESULT hr) {
  // A shutdown came (or the finish was reported): the pipeline is stopping the job itself.
  if (IsFinished())
    return S_OK;
  if (hr == kPrintCancelled) {
    DrainParts();
    RequestShutdown(kPrintCancelled);
    return kPrintCancelled;
  }
  // The run failed whether or not the job could be deleted, so the failure is returned.
  DeleteJobOrShutDown(hr);
  return hr;
}

void CXDXpsFilter::DeleteJobOrShutDown(HRESULT reason) {
  // A job that could not be deleted must still be stopped, or the truncated output
  // would be printed.
  if (!CheckOsVersion() || FAILED(DeletePrintJob()))
    RequestShutdown(reason);
}

void CXDXpsFilter::DrainParts() {
  if (!reader_)
    return;
  for (;;) {
    CXDComPtr<IUnknown> part;
    if (FAILED(reader_->GetXpsPart(part.Put())) || !part)
      return;
  }
}

HRESULT CXDXpsFilter::RequestReaderWriter() {
  reader_.Reset();
  writer_.Reset();
  IInterFilterCommunicator* communicator = GetCommunicator();
  if (communicator == nullptr)
    return E_PENDING;
  CXDComPtr<IUnknown> reader;
  CXDComPtr<IUnknown> writer;
  RETURN_IF_FAILED(communicator->RequestReader(reinterpret_cast<void**>(reader.Put())));
  RETURN_IF_FAILED(communicator->RequestWriter(reinterpret_cast<void**>(writer.Put())));
  // Only the queried interfaces are kept, so the loop never calls a reader or a writer
  // through an interface it does not have.
  if (FAILED(reader.QueryInterface(reader_)) || FAILED(writer.QueryInterface(writer_))) {
    reader_.Reset();
    writer_.Reset();
    DeleteJobOrShutDown(E_FAIL);
    return E_FAIL;
  }
  return S_OK;
}

HRESULT CXDXpsFilter::OnXpsDocument(IXpsDocument* document) {
  if (document == nullptr)
    return E_POINTER;
  return writer_->SendXpsDocument(document);
}

HRESULT CXDXpsFilter::OnFixedDocumentSequence(IFixedDocumentSequence* sequence) {
  if (sequence == nullptr)
    return E_POINTER;
  RETURN_IF_FAILED(GetTicketManager().UpdateJobTicket(sequence));
  return writer_->SendFixedDocumentSequence(sequence);
}

HRESULT CXDXpsFilter::OnFixedDocument(IFixedDocument* document) {
  if (document == nullptr)
    return E_POINTER;
  RETURN_IF_FAILED(GetTicketManager().UpdateDocumentTicket(document));
  return writer_->SendFixedDocument(document);
}

HRESULT CXDXpsFilter::OnFixedPage(IFixedPage* page) {
  if (page == nullptr)
    return E_POINTER;
  return writer_->SendFixedPage(page);
}

HRESULT CXDXpsFilter::UpdateJobTicketNaming(IFixedDocumentSequence* sequence,
                                            const WCHAR* feature,
                                            IXMLDOMDocument2** ticket) {
  if (ticket == nullptr)
    return E_POINTER;
  *ticket = nullptr;
  CXDPrintTicketManager& tickets = GetTicketManager();
  RETURN_IF_FAILED(tickets.UpdateJobTicket(sequence));
  CXDBstr name(feature);
  int specified = 0;
  RETURN_IF_FAILED(tickets.IsFeatureSpecified(name.Get(), kTicketLevelJob, &specified));
  if (!specified)
    return S_FALSE;
  RETURN_IF_FAILED(tickets.GetTicket(kTicketLevelJob, ticket));
  return S_OK;
}

HRESULT CXDXpsFilter::OnEndOfParts() {
  return S_OK;
}

HRESULT CXDXpsFilter::SendPage(IFixedPage* page, std::vector<CXDWideString>* resources, void*) {
  if (resources != nullptr)
    resources->clear();
  if (page == nullptr)
    return E_POINTER;
  return writer_->SendFixedPage(page);
}

HRESULT CXDXpsFilter::WriteTicketXml(IXMLDOMDocument2* ticket, IPrintWriteStream* stream) {
  if (ticket == nullptr)
    return E_POINTER;
  try {
    CXDComPtr<IXMLDOMElement> root;
    RETURN_IF_FAILED(ticket->get_documentElement(root.Put()));
    // A document without an element has no ticket to write.
    if (!root)
      return E_FAIL;
    CXDBstr markup;
    RETURN_IF_FAILED(root->get_xml(markup.Put()));
    CXDWideString text(kXmlDeclaration);
    text.Append(markup.Text());
    return WriteUtf8ToPrintStream(&text, stream);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDXpsFilter::WritePagePrintTicket(IXMLDOMDocument2* ticket, BSTR name, IFixedPage* page) {
  return WriteTicketPart(writer_.Get(), ticket, name, page);
}

HRESULT CXDXpsFilter::WriteDocumentPrintTicket(IXMLDOMDocument2* ticket,
                                               BSTR name,
                                               IFixedDocument* document) {
  return WriteTicketPart(writer_.Get(), ticket, name, document);
}

HRESULT CXDXpsFilter::WriteSequencePrintTicket(IXMLDOMDocument2* ticket,
                                               BSTR name,
                                               IFixedDocumentSequence* sequence) {
  return WriteTicketPart(writer_.Get(), ticket, name, sequence);
}

HRESULT CXDXpsFilter::DeletePrintJob() {
  IPrintPipelinePropertyBag* bag = GetPropertyBag();
  if (bag == nullptr)
    return E_PENDING;
  // Without a usable token the job is not deleted; that is reported as a failure below.
  HANDLE token = nullptr;
  CXDVariant tokenValue;
  if (SUCCEEDED(bag->GetProperty(kPropertyUserSecurityToken, tokenValue.Put())))
    HandleFromValue(tokenValue.Get(), &token);

  CXDVariant printerValue;
  RETURN_IF_FAILED(bag->GetProperty(kPropertyPrinterHandle, printerValue.Put()));
  HANDLE printer = nullptr;
  RETURN_IF_FAILED(HandleFromValue(printerValue.Get(), &printer));

  // The id of the running job comes from the pipeline, never from the job's content.
  CXDVariant jobValue;
  RETURN_IF_FAILED(bag->GetProperty(kPropertyJobId, jobValue.Put()));
  if (jobValue.Get().vt != VT_UI4)
    return E_INVALIDARG;
  const DWORD jobId = jobValue.Get().ulVal;

  if (token == nullptr)
    return HRESULT_FROM_WIN32(ERROR_NO_TOKEN);
  CXDImpersonationScope impersonation(token);
  if (!impersonation.IsImpersonating())
    return E_ACCESSDENIED;
  const BOOL deleted = SetJobW(printer, jobId, 0, nullptr, JOB_CONTROL_DELETE);
  if (!impersonation.Revert())
    return E_ACCESSDENIED;
  return deleted ? S_OK : HRESULT_FROM_WIN32(ERROR_INVALID_PRINTER_COMMAND);
}
