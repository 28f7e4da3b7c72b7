// CXDFormCreateFilter: the form-create filter object. A job whose ticket asks for form
// creation (JobZOdmOverlayCreate "ON", and a device that leaves overlays to the driver)
// is not printed: its first FixedPage, with the resources it uses, is stored as an
// overlay form file at the path the ticket names, and the job is then cancelled, so that
// nothing reaches the device. A form that could not be stored ends the job as a failure
// whose reason is the pipeline's shutdown reason, with what was wrong in words. A filter
// asked to shut down before its form is stored stores none. Every other job passes
// through unchanged. GDI+ runs for the object's lifetime.
#pragma once

#include "xps/filter/base/xps_filter.h"
#include "xps/filter/filters/formc/form_create_settings.h"
#include "xps/filter/filters/formc/form_failure_reason.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/gdiplus_lifetime.h"
#include "xps/filter/printticket/paper_sizes.h"

class CXDFormCreateFilter : public CXDXpsFilter {
 public:
  CXDFormCreateFilter() = default;

 protected:
  ~CXDFormCreateFilter() override = default;

  // The document ticket level is kept up to date; the document is sent only when the
  // job passes through.
  HRESULT OnFixedDocument(IFixedDocument* document) override;
  // Reads the settings from the job ticket and decides the mode.
  HRESULT OnFixedDocumentSequence(IFixedDocumentSequence* sequence) override;
  // Holds the package part back until the sequence has decided the mode.
  HRESULT OnXpsDocument(IXpsDocument* document) override;
  // Passes the page on, or stores it as the form and cancels the job.
  HRESULT OnFixedPage(IFixedPage* page) override;
  // What a hook answers the part loop: S_OK for a success; in form-create mode a failure
  // cancels the job (one that is not the cancellation itself has asked the pipeline to
  // stop for its reason first); otherwise the failure, which ends the job.
  virtual HRESULT MapHandlerResult(HRESULT hr);

 private:
  HRESULT DecideMode(IFixedDocumentSequence* sequence);
  HRESULT SendHeldDocument(IFixedDocumentSequence* sequence);
  // Writes the form file of page; S_OK when it is stored.
  HRESULT CreateForm(IFixedPage* page);
  HRESULT ReadPagePaper(IFixedPage* page, CXDPaperSizes* paper, int32_t* orientation);
  HRESULT TempPath(WCHAR* path);
  HANDLE JobUserToken() const;

  CXDComPtr<IXpsDocument> heldDocument_;
  CXDGdiplusLifetime gdiplus_;
  CXDFormCreateSettings settings_;
  // The pipeline was asked to stop for the failure of this form-create job.
  bool failureReported_ = false;
  // Why the form of this job could not be stored.
  CXDFormFailureReason failureReason_;
};
