#include "xps/filter/filters/formc/form_ticket_reader.h"

#include <cstdint>
#include <string>
#include <vector>

#include "xps/filter/filters/formc/form_text.h"
#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/result_codes.h"
#include "xps/filter/printticket/device_values.h"
#include "xps/filter/printticket/ticket_keywords.h"

namespace {

constexpr WCHAR kOverlay[] = u"ZOdmOverlay";
constexpr WCHAR kOverlayCreate[] = u"JobZOdmOverlayCreate";
constexpr WCHAR kOverlayFileName[] = u"JobZOdmOverlayFileName";
constexpr WCHAR kOverlayName[] = u"JobZOdmOverlayOverlayName";
constexpr WCHAR kRemoveWhiteBackground[] = u"JobZOdmOverlayRemoveWBGonPPT";
constexpr WCHAR kParentProcessName[] = u"ZOdmParentProcessName";
constexpr WCHAR kParentProcessVersion[] = u"ZOdmParentProcessVersion";
constexpr WCHAR kOn[] = u"ON";
constexpr WCHAR kPowerPoint[] = u"POWERPNT.EXE";
constexpr size_t kVersionFields = 4;

// A read whose keyword is absent lets the next one run.
bool Continues(HRESULT hr) {
  return hr == S_OK || hr == kNotFound;
}

std::vector<std::u16string> VersionFields(const WCHAR* version) {
  std::vector<std::u16string> fields;
  std::u16string field;
  for (const WCHAR* c = version;; ++c) {
    if (*c == 0 || *c == u' ' || *c == u'.') {
      if (!field.empty())
        fields.push_back(field);
      field.clear();
      if (*c == 0)
        return fields;
      continue;
    }
    field += *c;
  }
}

// The field as a signed decimal number, as the C library reads one (leading white space
// and a sign, up to the first other character); false when it does not fit in 32 bits.
bool DecimalFits(const std::u16string& field, int64_t* value) {
  size_t at = 0;
  while (at < field.size() && (field[at] == u'\t' || field[at] == u'\n' || field[at] == u'\v' ||
                               field[at] == u'\f' || field[at] == u'\r'))
    ++at;
  bool negative = false;
  if (at < field.size() && (field[at] == u'+' || field[at] == u'-'))
    negative = field[at++] == u'-';
  int64_t number = 0;
  for (; at < field.size() && field[at] >= u'0' && field[at] <= u'9'; ++at) {
    number = number * 10 + (field[at] - u'0');
    if (number > static_cast<int64_t>(INT32_MAX) + 1)
      return false;
  }
  number = negative ? -number : number;
  if (number > INT32_MAX || number < INT32_MIN)
    return false;
  *value = number;
  return true;
}

HRESULT ReadOn(CXDTicketReader* reader, const WCHAR* feature, int32_t* flag) {
  CXDBstr option;
  const HRESULT hr = reader->GetOptionName(feature, option.Put());
  if (hr == S_OK && CXDBstrValue(option.Text()).Equals(kOn))
    *flag = 1;
  return hr;
}

}  // namespace

HRESULT CXDFormTicketReader::GetOverlay(CXDBstrValue* overlay) {
  return ReadDeviceProperty(*this, kOverlay, overlay);
}

HRESULT CXDFormTicketReader::ReadFormCreateSettings(CXDFormCreateSettings* settings) {
  if (settings == nullptr)
    return E_POINTER;
  settings->Reset();
  HRESULT hr = ReadOn(this, kOverlayCreate, &settings->create);
  if (Continues(hr))
    hr = GetScoredPropertyValue(kOverlayFileName, kRefProperty, settings->fileName.Put());
  if (Continues(hr))
    hr = ReadOn(this, kRemoveWhiteBackground, &settings->removeWhiteBackground);
  CXDBstr version;
  if (Continues(hr))
    hr = GetPropertyValue(kParentProcessVersion, version.Put());
  if (Continues(hr)) {
    CXDBstr name;
    hr = GetPropertyValue(kParentProcessName, name.Put());
    if (SUCCEEDED(hr)) {
      settings->parentProcessName.Assign(AsciiUpper(name.Text()).c_str());
      hr = S_OK;
    }
  }
  if (Continues(hr) && settings->parentProcessName.Equals(kPowerPoint)) {
    int32_t powerPoint12 = 0;
    hr = IsPowerPoint12Version(version.Text(), &powerPoint12);
    if (SUCCEEDED(hr) && powerPoint12 == 1)
      settings->powerPoint12 = 1;
  }
  if (Continues(hr))
    hr = GetScoredPropertyValue(kOverlayName, kRefProperty, settings->overlayName.Put());
  return hr == kNotFound ? S_OK : hr;
}

HRESULT CXDFormTicketReader::IsPowerPoint12Version(const WCHAR* version, int32_t* out) {
  if (out == nullptr)
    return E_POINTER;
  if (version == nullptr || version[0] == 0)
    return S_OK;
  *out = 0;
  size_t counted = 0;
  bool firstMatches = false;
  for (const std::u16string& field : VersionFields(version)) {
    int64_t value = 0;
    if (!DecimalFits(field, &value))
      break;
    if (counted == 0)
      firstMatches = field.size() == 2 && value == 12;
    ++counted;
  }
  *out = counted == kVersionFields && firstMatches ? 1 : 0;
  return S_OK;
}
