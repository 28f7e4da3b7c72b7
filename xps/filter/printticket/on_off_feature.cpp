#include "xps/filter/printticket/on_off_feature.h"

#include "xps/filter/framework/print_schema_names.h"
#include "xps/filter/framework/text_functions.h"

namespace {

// The option table of an on/off keyword, by index.
constexpr const WCHAR* kOnOffOptions[] = {kOptionOff, kOptionOn};
constexpr int kOnOffOptionCount = sizeof(kOnOffOptions) / sizeof(kOnOffOptions[0]);

}  // namespace

CXDOnOffFeature::CXDOnOffFeature(const WCHAR* keyword, IXMLDOMDocument2* ticket)
    : CXDPrintTicketDom(ticket), keyword_(keyword) {}

HRESULT CXDOnOffFeature::GetValue(int* value) {
  if (value == nullptr)
    return E_POINTER;
  *value = 0;
  CXDBstr option;
  RETURN_IF_FAILED(GetOptionName(Keyword(), option.Put()));
  for (int index = 0; index < kOnOffOptionCount; ++index) {
    if (SameText(option.Text(), kOnOffOptions[index])) {
      *value = index;
      return S_OK;
    }
  }
  return E_INVALIDARG;
}

HRESULT CXDOnOffFeature::SetValue(int index) {
  if (index < 0 || index >= kOnOffOptionCount)
    return E_INVALIDARG;
  RETURN_IF_FAILED(RemoveZodmFeature(Keyword()));
  CXDComPtr<IXMLDOMElement> feature;
  CXDComPtr<IXMLDOMElement> option;
  RETURN_IF_FAILED(
      CreateZodmFeatureWithOption(Keyword(), kOnOffOptions[index], feature.Put(), option.Put()));
  return AppendToRoot(kPrintTicketElement, feature);
}

HRESULT CXDOnOffFeature::Delete() {
  return RemoveZodmFeature(Keyword());
}
