#include "xps/filter/filters/formc/form_text.h"

namespace {

// A copy of text with the letters from..from+25 moved to to..to+25.
std::u16string ShiftLetters(const WCHAR* text, char16_t from, char16_t to) {
  std::u16string copy = text != nullptr ? std::u16string(text) : std::u16string();
  for (char16_t& c : copy) {
    if (c >= from && c < from + 26)
      c = static_cast<char16_t>(c - from + to);
  }
  return copy;
}

}  // namespace

std::u16string AsciiUpper(const WCHAR* text) {
  return ShiftLetters(text, u'a', u'A');
}

std::u16string AsciiLower(const WCHAR* text) {
  return ShiftLetters(text, u'A', u'a');
}
