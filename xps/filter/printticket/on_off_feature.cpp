/*
 * Maps an OFF/ON feature to 0 or 1 by handing the shared on/off option table, with this object's
 * keyword filled in, to the common option reader and writer.
 */
#include "xps/filter/printticket/on_off_feature.h"

#include "xps/filter/printticket/keyword_option_tables.h"
#include "xps/filter/printticket/option_feature.h"
#include "xps/filter/printticket/ticket_keywords.h"

CXDOnOffFeature::CXDOnOffFeature(const WCHAR* keyword, IXMLDOMDocument2* ticket)
    : CXDPrintTicketDom(ticket), keyword_(keyword) {}

HRESULT CXDOnOffFeature::GetValue(int* value) {
  if (value == nullptr)
    return E_POINTER;
  *value = 0;
  return ReadOption(*this, WithKeyword(kOnOffOptions, Keyword()), value);
}

HRESULT CXDOnOffFeature::SetValue(int index) {
  return WriteOption(*this, WithKeyword(kOnOffOptions, Keyword()), &index);
}

HRESULT CXDOnOffFeature::Delete() {
  return RemoveZodmFeature(Keyword());
}

HRESULT CXDOnOffFeature::GetChapter(CXDOptionText* chapter) {
  if (chapter == nullptr)
    return E_POINTER;
  // A failed read of the switch, an absent feature included, ends the call before the text is
  // read.
  RETURN_IF_FAILED(GetValue(&chapter->option));
  return GetScoredPropertyValue(kJobZOdmChapterText, kRefProperty, chapter->text.Put());
}

HRESULT CXDOnOffFeature::GetCombination(CXDCombinationSetting* combination) {
  if (combination == nullptr)
    return E_POINTER;
  RETURN_IF_FAILED(GetValue(&combination->on));
  // The type is looked up under the keyword fixed in its own table, not under Keyword().
  return ReadOption(*this, kCombinationTypeOptions, &combination->type);
}
