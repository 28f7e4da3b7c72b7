/*
 * Turns a feature's option text into a table index and back, with the table supplying the keyword,
 * the namespace and the fallback rules. Reading runs in two steps: FindOption fetches the text and
 * looks it up, then ApplyOption decides what reaches the caller's value, so the two can also be
 * called apart. Writing replaces instead of editing: the old features are removed, then a new
 * element is built and appended to the root.
 */
#include "xps/filter/printticket/option_feature.h"

#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/print_schema_names.h"
#include "xps/filter/framework/result_codes.h"
#include "xps/filter/printticket/namespace_kind.h"

namespace {

HRESULT ReadOptionText(CXDPrintSchemaDom& ticket, const CXDOptionTable& table, BSTR* option) {
  // The namespace is tested first, so parent has an effect only in zodm tables.
  if (table.featureKind != kNamespaceZodm)
    return ticket.GetOptionNameOfKind(table.featureKind, table.keyword, option);
  if (table.parent != nullptr)
    return ticket.GetSubFeatureOptionName(table.parent, table.keyword, option);
  return ticket.GetOptionName(table.keyword, option);
}

HRESULT ApplyUnlisted(const CXDOptionTable& table, int32_t* value) {
  switch (table.unlisted) {
    case UnlistedOption::kKeep:
      return S_OK;
    case UnlistedOption::kKeepInRange:
      // *value is still the caller's preset here: with a table of 2 entries, a preset of 1 gives
      // S_OK and a preset of 5 gives E_FAIL.
      return table.Holds(*value) ? S_OK : E_FAIL;
    case UnlistedOption::kAsFirst:
      *value = 0;
      return S_OK;
    case UnlistedOption::kAsFirstAndFail:
      *value = 0;
      return E_FAIL;
    case UnlistedOption::kFail:
      return E_FAIL;
    case UnlistedOption::kInvalidArg:
      return E_INVALIDARG;
  }
  // Reached only when unlisted holds a value outside the enumeration.
  return E_FAIL;
}

HRESULT CreateFeature(CXDPrintSchemaDom& ticket,
                      const CXDOptionTable& table,
                      const WCHAR* option,
                      int32_t optionKind,
                      IXMLDOMElement** feature,
                      IXMLDOMElement** optionElement) {
  switch (table.featureKind) {
    case kNamespacePsk:
      return ticket.CreatePskFeatureWithOption(table.keyword, option, optionKind, feature,
                                               optionElement);
    case kNamespaceZodm:
      return ticket.CreateZodmFeatureWithOption(table.keyword, option, feature, optionElement);
    case kNamespaceZo:
      return ticket.CreateZoFeatureWithOption(table.keyword, option, feature, optionElement);
    default:
      return E_INVALIDARG;
  }
}

}  // namespace

HRESULT FindOption(CXDPrintSchemaDom& ticket, const CXDOptionTable& table, int32_t* index) {
  if (index == nullptr)
    return E_POINTER;
  CXDBstr option;
  const HRESULT hr = ReadOptionText(ticket, table, option.Put());
  // A success code other than S_OK, such as S_FALSE, counts as an absent feature, so *index is set
  // only on S_OK.
  if (hr != S_OK)
    return FAILED(hr) ? hr : kNotFound;
  *index = table.IndexOf(option.Text());
  return S_OK;
}

HRESULT ApplyOption(const CXDOptionTable& table, HRESULT found, int32_t index, int32_t* value) {
  if (value == nullptr)
    return E_POINTER;
  // An absence rule that sets a value replaces the failure with its own result; without one, the
  // not-found code is returned just below and *value stays untouched.
  if (found == kNotFound && table.absence.setsValue) {
    *value = table.absence.value;
    return table.absence.result;
  }
  RETURN_IF_FAILED(found);
  if (!table.Holds(index))
    return ApplyUnlisted(table, value);
  *value = index;
  return S_OK;
}

HRESULT ReadOption(CXDPrintSchemaDom& ticket, const CXDOptionTable& table, int32_t* value) {
  if (value == nullptr)
    return E_POINTER;
  int32_t index = -1;
  const HRESULT found = FindOption(ticket, table, &index);
  return ApplyOption(table, found, index, value);
}

HRESULT WriteOption(CXDPrintSchemaDom& ticket, const CXDOptionTable& table, const int32_t* index) {
  if (index == nullptr)
    return E_POINTER;
  if (!table.Holds(*index))
    return E_INVALIDARG;
  return WriteNamedOption(ticket, table, table.options[*index], table.OptionKindAt(*index));
}

HRESULT WriteNamedOption(CXDPrintSchemaDom& ticket,
                         const CXDOptionTable& table,
                         const WCHAR* option,
                         int32_t optionKind) {
  // Removal comes first so that the new feature does not join an older one of the same keyword.
  // S_FALSE from the removal is a success code and does not stop the write.
  RETURN_IF_FAILED(RemoveOptionFeature(ticket, table));
  CXDComPtr<IXMLDOMElement> feature;
  CXDComPtr<IXMLDOMElement> optionElement;
  RETURN_IF_FAILED(
      CreateFeature(ticket, table, option, optionKind, feature.Put(), optionElement.Put()));
  return ticket.AppendToRoot(kPrintTicketElement, feature);
}

HRESULT RemoveOptionFeature(CXDPrintSchemaDom& ticket, const CXDOptionTable& table) {
  switch (table.featureKind) {
    case kNamespacePsk:
      return ticket.RemovePskFeature(table.keyword);
    case kNamespaceZodm:
      return ticket.RemoveZodmFeature(table.keyword);
    case kNamespaceZo:
      return ticket.RemoveZoFeature(table.keyword);
    default:
      return E_INVALIDARG;
  }
}
