#include "xps/filter/framework/wide_to_double.h"

#include <cstdlib>
#include <string>

#include "xps/filter/framework/c_locale.h"
#include "xps/filter/framework/text_functions.h"

namespace {

// The characters a number can be written with; the C library finds where it ends.
bool MayBeInNumber(WCHAR c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
         c == u'+' || c == u'-' || c == u'.' || c == u'(' || c == u')' || c == u'_';
}

}  // namespace

double WideToDouble(const WCHAR* text, const WCHAR** end) {
  if (end != nullptr)
    *end = text;
  if (text == nullptr || CLocale() == static_cast<locale_t>(nullptr))
    return 0.0;
  const WCHAR* start = text;
  while (IsWideSpace(*start))
    ++start;
  std::string narrow;
  for (const WCHAR* c = start; *c != 0 && MayBeInNumber(*c); ++c)
    narrow.push_back(static_cast<char>(*c));
  char* stop = nullptr;
  const double value = strtod_l(narrow.c_str(), &stop, CLocale());
  if (stop == narrow.c_str())
    return 0.0;
  if (end != nullptr)
    *end = start + (stop - narrow.c_str());
  return value;
}
