#include "xps/filter/filters/formc/form_failure_reason.h"

namespace {

// C0 and C1 controls and the line and paragraph separators.
bool IsControl(char16_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}

}  // namespace

HRESULT CXDFormFailureReason::Note(HRESULT hr, std::u16string text) {
  if (text_.empty())
    text_ = std::move(text);
  return hr;
}

std::u16string Quoted(std::u16string_view value) {
  std::u16string quoted(u"\"");
  size_t shown = value.size() > kQuotedLength ? kQuotedLength : value.size();
  // A character of two units is shown whole or not at all.
  if (shown < value.size() && shown > 0 && IsHighSurrogate(value[shown - 1]))
    --shown;
  for (size_t i = 0; i < shown; ++i)
    quoted += IsControl(value[i]) ? u'?' : value[i];
  if (shown < value.size())
    quoted += u"...";
  quoted += u'"';
  return quoted;
}

std::u16string DecimalText(uint64_t number) {
  std::u16string digits;
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + number % 10));
    number /= 10;
  } while (number != 0);
  return digits;
}
