#include "xps/filter/filters/formc/form_create_filter.h"

#include "xps/filter/filters/formc/form_package_builder.h"
#include "xps/filter/filters/formc/form_settings_holder.h"
#include "xps/filter/filters/formc/form_ticket_reader.h"
#include "xps/filter/filters/formc/formc_filter_creator.h"
#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/com_object_creator.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/result_codes.h"
#include "xps/filter/framework/variant.h"
#include "xps/platform/win32/last_error.h"
#include "xps/platform/win32/temp_files.h"

namespace {

constexpr HRESULT kPrintCancelled = HRESULT_FROM_WIN32(ERROR_PRINT_CANCELLED);
constexpr WCHAR kOverlayCreate[] = u"JobZOdmOverlayCreate";
constexpr WCHAR kPrinter[] = u"Printer";
constexpr WCHAR kFormPrefix[] = u"Form";

}  // namespace

HRESULT CreateFormCreateFilter(REFIID riid, void** ppv) {
  return CreateComObject<CXDFormCreateFilter>(riid, ppv);
}

HRESULT CXDFormCreateFilter::MapHandlerResult(HRESULT hr) {
  if (SUCCEEDED(hr))
    return S_OK;
  // A job that passes through loses no part silently: the failure ends it.
  if (settings_.create != 1)
    return hr;
  // A form-create job that stored no form is a failed job, and the pipeline hears why:
  // the cancellation alone would look like the form was written. A filter that was asked
  // to shut down failed nothing: the pipeline is ending the job itself.
  if (FAILED(hr) && hr != kPrintCancelled && !failureReported_ && !IsFinished()) {
    failureReported_ = true;
    RequestShutdown(hr, failureReason_.Text());
  }
  return kPrintCancelled;
}

HRESULT CXDFormCreateFilter::OnXpsDocument(IXpsDocument* document) {
  if (document == nullptr)
    return E_POINTER;
  heldDocument_ = document;
  return S_OK;
}

HRESULT CXDFormCreateFilter::OnFixedDocumentSequence(IFixedDocumentSequence* sequence) {
  if (sequence == nullptr)
    return MapHandlerResult(E_POINTER);
  HRESULT hr = S_OK;
  try {
    hr = DecideMode(sequence);
  } catch (...) {
    hr = HresultFromCaughtException();
  }
  if (SUCCEEDED(hr)) {
    if (settings_.create == 1)
      heldDocument_.Reset();  // nothing of a form-create job reaches the writer
    else
      hr = SendHeldDocument(sequence);
  }
  return MapHandlerResult(hr);
}

// The settings are read only when the job's own ticket names the keyword.
HRESULT CXDFormCreateFilter::DecideMode(IFixedDocumentSequence* sequence) {
  IXMLDOMDocument2* ticket = nullptr;
  const HRESULT named = UpdateJobTicketNaming(sequence, kOverlayCreate, &ticket);
  if (named != S_OK)
    return named == S_FALSE ? S_OK : named;
  CXDBstrValue overlay;
  {
    CXDFormTicketReader reader(ticket);
    RETURN_IF_FAILED(reader.GetOverlay(&overlay));
  }
  if (IsNotPrinter(overlay.Text())) {
    CXDFormTicketReader reader(ticket);
    RETURN_IF_FAILED(reader.ReadFormCreateSettings(&settings_));
    if (settings_.create == 1 && settings_.fileName.IsEmpty()) {
      return failureReason_.Note(HRESULT_FROM_WIN32(ERROR_INVALID_NAME),
                                 u"the job ticket names no form path (JobZOdmOverlayFileName)");
    }
  }
  if (overlay.Equals(kPrinter))
    settings_.create = 0;
  return S_OK;
}

HRESULT CXDFormCreateFilter::SendHeldDocument(IFixedDocumentSequence* sequence) {
  if (heldDocument_) {
    const HRESULT sent = GetWriter()->SendXpsDocument(heldDocument_);
    heldDocument_.Reset();
    RETURN_IF_FAILED(sent);
  }
  return GetWriter()->SendFixedDocumentSequence(sequence);
}

HRESULT CXDFormCreateFilter::OnFixedDocument(IFixedDocument* document) {
  if (document == nullptr)
    return MapHandlerResult(E_POINTER);
  HRESULT hr = GetTicketManager().UpdateDocumentTicket(document);
  if (SUCCEEDED(hr) && settings_.create != 1)
    hr = GetWriter()->SendFixedDocument(document);
  return MapHandlerResult(hr);
}

HRESULT CXDFormCreateFilter::OnFixedPage(IFixedPage* page) {
  if (page == nullptr)
    return MapHandlerResult(E_POINTER);
  if (settings_.create != 1)
    return MapHandlerResult(GetWriter()->SendFixedPage(page));
  HRESULT hr = S_OK;
  try {
    hr = CreateForm(page);
  } catch (...) {
    hr = HresultFromCaughtException();
  }
  // The first page ends a form-create job, stored or not.
  return MapHandlerResult(SUCCEEDED(hr) ? kPrintCancelled : hr);
}

HRESULT CXDFormCreateFilter::CreateForm(IFixedPage* page) {
  RETURN_IF_FAILED(GetTicketManager().UpdatePageTicket(page));
  CXDPaperSizes paper;
  int32_t orientation = kOrientationPortrait;
  RETURN_IF_FAILED(ReadPagePaper(page, &paper, &orientation));
  const CXDFormSettingsHolder holder(settings_, paper, orientation);
  WCHAR tempPath[CXDFormPackageBuilder::kFolderBuffer];
  RETURN_IF_FAILED(TempPath(tempPath));
  CXDFormPackageBuilder builder(holder, tempPath, JobUserToken(), kFormPrefix, &failureReason_);
  // The job a shutdown ends gets no form, however far the form has come.
  builder.SetStopCheck([this] { return IsFinished(); });
  return builder.Run(page);
}

// The process's temporary folder, with room for a temporary file's name in it.
HRESULT CXDFormCreateFilter::TempPath(WCHAR* path) {
  const DWORD length = GetTempPathW(CXDFormPackageBuilder::kFolderBuffer, path);
  if (length == 0)
    return failureReason_.Note(E_FAIL, u"the temporary folder cannot be found");
  if (length < CXDFormPackageBuilder::kFolderBuffer)
    return S_OK;
  // Too long: read once more, whole, to say which folder it is.
  std::u16string folder(length, u'\0');
  GetTempPathW(length, &folder[0]);
  folder.resize(WideLength(folder.c_str()));
  return failureReason_.Note(E_FAIL,
                             u"the temporary folder " + Quoted(folder) + u" is longer than " +
                                 DecimalText(CXDFormPackageBuilder::kFolderBuffer - 1) +
                                 u" characters: a temporary file's path in it would be too long");
}

// The pipeline stores the user's token as a handle value; without one there is no user
// to write the form as.
HANDLE CXDFormCreateFilter::JobUserToken() const {
  IPrintPipelinePropertyBag* bag = GetPropertyBag();
  if (bag == nullptr)
    return nullptr;
  CXDVariant value;
  if (FAILED(bag->GetProperty(kPropertyUserSecurityToken, value.Put())) ||
      value.Get().vt != VT_UINT_PTR) {
    return nullptr;
  }
  return reinterpret_cast<HANDLE>(value.Get().uintPtrVal);
}

// Only the input paper and the orientation go into the form; the output paper, which a
// form-create ticket need not name, is not read.
HRESULT CXDFormCreateFilter::ReadPagePaper(IFixedPage* page,
                                           CXDPaperSizes* paper,
                                           int32_t* orientation) {
  IXMLDOMDocument2* ticket = nullptr;
  RETURN_IF_FAILED(GetTicketManager().GetTicket(kTicketLevelPage, &ticket));
  CXDBstr uri;
  page->GetUri(uri.Put());
  const std::u16string ofPage = u"the print ticket of " + std::u16string(uri.Text(), uri.Length());
  CXDFormTicketReader reader(ticket);
  HRESULT hr = reader.ReadPaperSize(&paper->input);
  if (hr == kNotFound) {
    return failureReason_.Note(
        hr, ofPage + u" names no paper size for the form (PageZOdmPaperSize with its sizes)");
  }
  if (FAILED(hr))
    return failureReason_.Note(hr, ofPage + u" gives a paper size that cannot be read");
  hr = reader.GetPaperOrientation(orientation);
  if (hr == kNotFound) {
    return failureReason_.Note(
        hr, ofPage + u" names no paper orientation for the form (PageZOdmPaperOrientation)");
  }
  if (FAILED(hr))
    return failureReason_.Note(hr, ofPage + u" gives a paper orientation that cannot be read");
  return S_OK;
}
