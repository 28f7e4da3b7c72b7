#include "xps/filter/filters/formc/form_text.h"

namespace {

std::u16string Copy(const WCHAR* text) {
  return text != nullptr ? std::u16string(text) : std::u16string();
}

}  // namespace

std::u16string AsciiUpper(const WCHAR* text) {
  std::u16string copy = Copy(text);
  for (char16_t& c : copy) {
    if (c >= u'a' && c <= u'z')
      c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return copy;
}

std::u16string AsciiLower(const WCHAR* text) {
  std::u16string copy = Copy(text);
  for (char16_t& c : copy) {
    if (c >= u'A' && c <= u'Z')
      c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return copy;
}
