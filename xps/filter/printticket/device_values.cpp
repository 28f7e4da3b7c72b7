#include "xps/filter/printticket/device_values.h"

#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/result_codes.h"
#include "xps/filter/framework/text_functions.h"
#include "xps/filter/printticket/ticket_keywords.h"

HRESULT ReadDeviceName(CXDPrintSchemaDom& ticket,
                       const WCHAR* feature,
                       int32_t* kind,
                       CXDBstrValue* name) {
  if (kind == nullptr || name == nullptr)
    return E_POINTER;
  CXDBstr value;
  HRESULT hr = ticket.GetScoredPropertyValue(feature, kDevicePrintTicketName, value.Put());
  if (hr == kNotFound || (hr == S_OK && value.Length() == 0)) {
    name->Attach(nullptr);
    return S_FALSE;
  }
  RETURN_IF_FAILED(hr);
  int valueKind = 0;
  RETURN_IF_FAILED(ticket.GetNamespaceKind(value.Text(), &valueKind));
  BSTR text = value.Detach();
  hr = ticket.StripPrefix(&text);
  CXDBstr stripped;
  stripped.Attach(text);
  RETURN_IF_FAILED(hr);
  *kind = valueKind;
  name->Attach(stripped.Detach());
  return S_OK;
}

HRESULT ReadDeviceProperty(CXDPrintSchemaDom& ticket, const WCHAR* property, CXDBstrValue* value) {
  if (value == nullptr)
    return E_POINTER;
  CXDBstr text;
  const HRESULT hr = ticket.GetPropertyValue(property, text.Put());
  if (hr == kNotFound) {
    try {
      value->Assign(u"");
      return S_OK;
    } catch (...) {
      return HresultFromCaughtException();
    }
  }
  RETURN_IF_FAILED(hr);
  value->Attach(text.Detach());
  return hr;
}

bool IsDriver(const WCHAR* text) {
  return text != nullptr && CompareText(text, u"Driver") == 0;
}
