/*
 * Ties a filter to the pipeline that runs it. InitializeFilter must come first, since the other
 * methods work on the interfaces it stores: finish and shutdown requests do nothing without a
 * manager control, and the ticket cannot be loaded without a property bag. ShutdownOperation and
 * the destructor both end in NotifyFinished, where one atomic flag decides which caller reports.
 */
#include "xps/filter/base/pipeline_filter.h"

#include "xps/filter/framework/com_object_creator.h"
#include "xps/filter/framework/error_info.h"
#include "xps/filter/framework/variant.h"

CXDPipelineFilter::CXDPipelineFilter() : CXDComObject(IID_IPrintPipelineFilter) {}

CXDPipelineFilter::~CXDPipelineFilter() {
  // Members outlive the destructor's body, so the manager control can still be called here.
  NotifyFinished();
}

HRESULT CXDPipelineFilter::InitializeFilter(IInterFilterCommunicator* communicator,
                                            IPrintPipelinePropertyBag* propertyBag,
                                            IPrintPipelineManagerControl* managerControl) {
  if (communicator == nullptr || propertyBag == nullptr || managerControl == nullptr) {
    RequestShutdown(E_POINTER);
    return E_POINTER;
  }
  managerControl_ = managerControl;
  communicator_ = communicator;
  propertyBag_ = propertyBag;
  return S_OK;
}

HRESULT CXDPipelineFilter::ShutdownOperation() {
  NotifyFinished();
  return S_OK;
}

void CXDPipelineFilter::NotifyFinished() {
  if (!managerControl_)
    return;
  LONG notYet = 0;
  // The exchange succeeds only for the caller that finds 0; a second one finds 1 and skips the
  // report.
  if (finished_.compare_exchange_strong(notYet, 1))
    managerControl_->FilterFinished();
}

void CXDPipelineFilter::RequestShutdown(HRESULT reason, std::u16string_view description) {
  if (!managerControl_)
    return;
  CXDComPtr<IImgErrorInfo> why;
  // Without memory for the words the code alone still stops the job.
  if (!description.empty())
    (void)NewComObject<CXDErrorInfo>(why.Put(), description);
  managerControl_->RequestShutdown(reason, why.Get());
}

HRESULT CXDPipelineFilter::LoadBasePrintTicket() {
  if (!propertyBag_)
    return E_PENDING;
  CXDVariant ticketValue;
  RETURN_IF_FAILED(propertyBag_->GetProperty(kPropertyPerUserPrintTicket, ticketValue.Put()));
  CXDVariant printerValue;
  RETURN_IF_FAILED(propertyBag_->GetProperty(kPropertyPrinterName, printerValue.Put()));
  // The values are used only as the types the pipeline stores them in.
  if (ticketValue.Get().vt != VT_UNKNOWN || ticketValue.Get().punkVal == nullptr ||
      printerValue.Get().vt != VT_BSTR)
    return E_INVALIDARG;
  CXDComPtr<IPrintReadStreamFactory> factory;
  RETURN_IF_FAILED(
      ticketValue.Get().punkVal->QueryInterface(IID_IPrintReadStreamFactory, factory.PutVoid()));
  CXDComPtr<IPrintReadStream> stream;
  RETURN_IF_FAILED(factory->GetStream(stream.Put()));
  // A factory may report success and still give no stream.
  if (!stream)
    return E_FAIL;
  // The printer name is borrowed from printerValue, which lives until this call has returned.
  return ticketManager_.Initialize(stream, printerValue.Get().bstrVal);
}
