#include "xps/filter/printticket/ticket_reader.h"

#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/text_functions.h"

CXDTicketReader::CXDTicketReader(IXMLDOMDocument2* ticket) : CXDPrintTicketDom(ticket) {}

HRESULT CXDTicketReader::HasFeature(const WCHAR* feature) {
  CXDBstr option;
  const HRESULT hr = GetOptionName(feature, option.Put());
  return hr == S_OK ? S_OK : (FAILED(hr) ? hr : HRESULT_FROM_WIN32(ERROR_NOT_FOUND));
}

bool IsNotPrinter(const WCHAR* text) {
  return !SameText(text, u"Printer");
}
