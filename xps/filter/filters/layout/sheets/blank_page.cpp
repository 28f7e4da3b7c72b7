/*
 * Lets an empty page stand wherever a page with content can. The drawing and geometry calls
 * succeed without effect because a sheet stops at the first page that reports a failure, so a
 * blank cell must not report one. Write is the one method with output of its own.
 */
#include "xps/filter/filters/layout/sheets/blank_page.h"

#include "xps/filter/filters/layout/sheets/sheet_part.h"
#include "xps/filter/framework/exception.h"

CXDBlankPage::CXDBlankPage(const CXDSize& size, const CXDRect& contentRect)
    : CXDPage(size, contentRect, nullptr) {}

HRESULT CXDBlankPage::GetMatrix(CXDMatrix*) {
  return S_OK;
}

HRESULT CXDBlankPage::AppendMatrix(const CXDMatrix*) {
  return S_OK;
}

HRESULT CXDBlankPage::Translate(double, double) {
  return S_OK;
}

HRESULT CXDBlankPage::Scale(double) {
  return S_OK;
}

HRESULT CXDBlankPage::Rotate180() {
  return S_OK;
}

HRESULT CXDBlankPage::RotateAboutCentre(double) {
  return S_OK;
}

HRESULT CXDBlankPage::GetExtraMarkup(BSTR*) {
  return S_OK;
}

HRESULT CXDBlankPage::GetCanvasClose(BSTR*) {
  return S_OK;
}

HRESULT CXDBlankPage::Clip(const CXDRect&) {
  return S_OK;
}

HRESULT CXDBlankPage::WriteAsCanvas(IPrintWriteStream*, IFixedPage*, CXDFilterHelper*, int) {
  return S_OK;
}

bool CXDBlankPage::IsReady() {
  return true;
}

HRESULT CXDBlankPage::Write(IXpsDocumentConsumer* consumer) {
  if (consumer == nullptr)
    return E_POINTER;
  try {
    CXDSize size;
    GetSize(&size);
    CXDComPtr<IFixedPage> page;
    RETURN_IF_FAILED(CreateLayoutPage(consumer, size, page.Put()));
    RETURN_IF_FAILED(SetFixedPage(page));
    // The result is held back until the page is sent. If both the ticket and the send fail, the
    // caller gets the send's failure.
    const HRESULT ticket = WritePrintTicketInPlace(page, consumer);
    RETURN_IF_FAILED(consumer->SendFixedPage(page));
    return ticket;
  } catch (...) {
    return HresultFromCaughtException();
  }
}
