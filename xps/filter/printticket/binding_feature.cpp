#include "xps/filter/printticket/binding_feature.h"

#include "xps/filter/printticket/keyword_option_tables.h"
#include "xps/filter/printticket/option_feature.h"

namespace {

// Binding sides: 0 automatic, 1 left, 2 right, 3 top, 4 bottom.
constexpr int32_t kMaxBindingSide = 4;

}  // namespace

CXDBindingFeature::CXDBindingFeature(IXMLDOMDocument2* ticket, const WCHAR* keyword)
    : CXDPrintTicketDom(ticket), keyword_(keyword) {}

HRESULT CXDBindingFeature::GetValue(CXDBindingSetting* binding) {
  if (binding == nullptr)
    return E_POINTER;
  int32_t index = -1;
  RETURN_IF_FAILED(FindOption(*this, WithKeyword(kBindingOptions, Keyword()), &index));
  if (index >= 0)
    *binding = kBindingPositions[index];
  return binding->side >= 0 && binding->side <= kMaxBindingSide ? S_OK : E_FAIL;
}
