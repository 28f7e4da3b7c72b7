#include "xps/filter/filters/formc/context_color.h"

#include <string>

#include "xps/filter/filters/formc/form_text.h"
#include "xps/platform/com/hresult.h"

namespace {

constexpr size_t kShortestColor = 4;
constexpr char16_t kContextKeyword[] = u"contextcolor ";

bool IsTokenDelimiter(WCHAR c) {
  return c == u' ' || c == u',';
}

}  // namespace

HRESULT ParseContextColor(const WCHAR* value, int32_t* isContext, BSTR* profileUri) {
  if (isContext == nullptr || profileUri == nullptr)
    return E_POINTER;
  *profileUri = nullptr;
  const std::u16string text = value != nullptr ? value : u"";
  if (text.size() < kShortestColor)
    return E_INVALIDARG;
  *isContext = 0;
  const std::u16string lower = AsciiLower(text.c_str());
  if (lower[0] == u'#' || lower.compare(0, 3, u"sc#") == 0)
    return S_OK;
  if (lower.find(kContextKeyword) == std::u16string::npos)
    return S_OK;
  // The second token, skipping runs of delimiters.
  size_t at = 0;
  for (int token = 0;; ++token) {
    while (at < text.size() && IsTokenDelimiter(text[at]))
      ++at;
    if (at == text.size())
      return E_FAIL;
    size_t end = at;
    while (end < text.size() && !IsTokenDelimiter(text[end]))
      ++end;
    if (token == 1) {
      *profileUri = SysAllocStringLen(text.data() + at, static_cast<UINT>(end - at));
      if (*profileUri == nullptr)
        return E_OUTOFMEMORY;
      *isContext = 1;
      return S_OK;
    }
    at = end;
  }
}
