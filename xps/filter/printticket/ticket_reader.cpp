#include "xps/filter/printticket/ticket_reader.h"

#include "xps/filter/framework/bstr.h"

CXDTicketReader::CXDTicketReader(IXMLDOMDocument2* ticket) : CXDPrintTicketDom(ticket) {}

HRESULT CXDTicketReader::HasFeature(const WCHAR* feature) {
  CXDBstr option;
  const HRESULT hr = GetOptionName(feature, option.Put());
  return hr == S_OK ? S_OK : (FAILED(hr) ? hr : HRESULT_FROM_WIN32(ERROR_NOT_FOUND));
}

bool IsNotPrinter(const WCHAR* text) {
  static constexpr WCHAR kPrinter[] = u"Printer";
  if (text == nullptr)
    return true;
  size_t i = 0;
  for (; kPrinter[i] != 0; ++i) {
    if (text[i] != kPrinter[i])
      return true;
  }
  return text[i] != 0;
}
