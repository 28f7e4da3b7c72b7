#include "xps/filter/filters/formc/form_entry_name.h"

#include <string_view>

namespace {

bool IsSeparator(WCHAR c) {
  return c == u'/' || c == u'\\';
}

bool IsRefusedCharacter(WCHAR c) {
  return c < 0x20 || c == 0x7F || c == u',' || c == 0x2028 || c == 0x2029 || c == 0x85;
}

bool IsSafeComponent(std::u16string_view component) {
  if (component.empty() || component == u"." || component == u"..")
    return false;
  for (WCHAR c : component) {
    if (c == u':' || IsRefusedCharacter(c))
      return false;
  }
  return true;
}

}  // namespace

bool IsSafeEntryName(const WCHAR* name) {
  if (name == nullptr || name[0] == 0 || IsSeparator(name[0]))
    return false;
  const std::u16string_view text(name);
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || IsSeparator(text[i])) {
      if (!IsSafeComponent(text.substr(start, i - start)))
        return false;
      start = i + 1;
    }
  }
  return true;
}

bool IsSafeListField(const WCHAR* text) {
  if (text == nullptr || text[0] == 0)
    return false;
  for (const WCHAR* c = text; *c != 0; ++c) {
    if (IsRefusedCharacter(*c))
      return false;
  }
  return true;
}
