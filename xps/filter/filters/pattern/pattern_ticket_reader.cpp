/*
 * Looks up one ticket keyword's option name in a table whose order gives the returned index.
 */
#include "xps/filter/filters/pattern/pattern_ticket_reader.h"

#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/wide_string.h"

namespace {

constexpr WCHAR kPrintQualityPattern[] = u"JobZOdmPrintQualityPattern";
// Options of the keyword in index order.
constexpr const WCHAR* kPatternOptions[] = {u"Coarse", u"Fine"};
constexpr int32_t kPatternOptionCount = sizeof(kPatternOptions) / sizeof(kPatternOptions[0]);

}  // namespace

HRESULT CXDPatternTicketReader::ReadPrintQualityPattern(int32_t* mode) {
  if (mode == nullptr)
    return E_POINTER;
  CXDBstr option;
  const HRESULT hr = GetOptionName(kPrintQualityPattern, option.Put());
  RETURN_IF_FAILED(hr);
  for (int32_t index = 0; index < kPatternOptionCount; ++index) {
    if (CXDWideString(option.Text()).Equals(kPatternOptions[index])) {
      *mode = index;
      break;
    }
  }
  // With no match this tests the caller's own value, so it must be initialised: 1 stays 1 and
  // succeeds, 7 gives E_FAIL.
  if (*mode < 0 || *mode >= kPatternOptionCount)
    return E_FAIL;
  // Passes on whichever success code GetOptionName gave.
  return hr;
}
