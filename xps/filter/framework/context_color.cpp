#include "xps/filter/framework/context_color.h"

namespace {

using View = std::u16string_view;

constexpr size_t kShortestColor = 4;
constexpr View kContextKeyword = u"contextcolor ";

char16_t AsciiLower(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Whether text begins with lowerPrefix, the letters of text compared in any case.
bool StartsWithAnyCase(View text, View lowerPrefix) {
  if (text.size() < lowerPrefix.size())
    return false;
  for (size_t i = 0; i < lowerPrefix.size(); ++i) {
    if (AsciiLower(text[i]) != lowerPrefix[i])
      return false;
  }
  return true;
}

bool ContainsAnyCase(View text, View lowerWord) {
  for (size_t at = 0; at + lowerWord.size() <= text.size(); ++at) {
    if (StartsWithAnyCase(text.substr(at), lowerWord))
      return true;
  }
  return false;
}

bool IsTokenDelimiter(char16_t c) {
  return c == u' ' || c == u',';
}

}  // namespace

HRESULT ParseContextColor(View value, int32_t* isContext, View* profileUri) {
  if (isContext == nullptr || profileUri == nullptr)
    return E_POINTER;
  *profileUri = View();
  if (value.size() < kShortestColor)
    return E_INVALIDARG;
  *isContext = 0;
  if (value[0] == u'#' || StartsWithAnyCase(value, u"sc#"))
    return S_OK;
  if (!ContainsAnyCase(value, kContextKeyword))
    return S_OK;
  // The second token, skipping runs of delimiters.
  size_t at = 0;
  for (int token = 0;; ++token) {
    while (at < value.size() && IsTokenDelimiter(value[at]))
      ++at;
    if (at == value.size())
      return E_FAIL;
    size_t end = at;
    while (end < value.size() && !IsTokenDelimiter(value[end]))
      ++end;
    if (token == 1) {
      *profileUri = value.substr(at, end - at);
      *isContext = 1;
      return S_OK;
    }
    at = end;
  }
}
