#include "xps/filter/filters/layout/settings/parse_page_list.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "xps/filter/framework/exception.h"

namespace {

constexpr WCHAR kSeparator = u',';
constexpr WCHAR kRangeMark = u'-';

bool IsDigit(WCHAR c) {
  return c >= u'0' && c <= u'9';
}

// The characters a page list may hold at all, and no list starting with a comma or
// holding an empty item in the middle.
bool HasPageListShape(const WCHAR* text) {
  if (text[0] == kSeparator)
    return false;
  for (const WCHAR* c = text; *c != 0; ++c) {
    if (!IsDigit(*c) && *c != kSeparator && *c != kRangeMark)
      return false;
    if (c[0] == kSeparator && c[1] == kSeparator)
      return false;
  }
  return true;
}

// A positive decimal number spanning [begin, end) that fits in 32 bits.
bool ParsePageNumber(const WCHAR* begin, const WCHAR* end, uint32_t* number) {
  if (begin == end)
    return false;
  uint64_t value = 0;
  for (const WCHAR* c = begin; c != end; ++c) {
    if (!IsDigit(*c))
      return false;
    value = value * 10 + static_cast<uint64_t>(*c - u'0');
    if (value > std::numeric_limits<uint32_t>::max())
      return false;
  }
  *number = static_cast<uint32_t>(value);
  return value != 0;
}

// One item between commas: a number or a range a-b, above last; last moves to its end.
bool AddItem(const WCHAR* begin, const WCHAR* end, uint32_t* last, CXDPageSet* pages) {
  const WCHAR* mark = begin;
  while (mark != end && *mark != kRangeMark)
    ++mark;
  uint32_t first = 0;
  uint32_t final = 0;
  if (mark == end) {
    if (!ParsePageNumber(begin, end, &first))
      return false;
    final = first;
  } else if (!ParsePageNumber(begin, mark, &first) || !ParsePageNumber(mark + 1, end, &final) ||
             first >= final) {
    return false;
  }
  if (first <= *last)
    return false;
  pages->InsertRange(first, final);
  *last = final;
  return true;
}

HRESULT ParseItems(const WCHAR* text, CXDPageSet* pages) {
  if (!HasPageListShape(text))
    return E_INVALIDARG;
  uint32_t last = 0;
  const WCHAR* begin = text;
  for (;;) {
    const WCHAR* end = begin;
    while (*end != 0 && *end != kSeparator)
      ++end;
    if (end != begin && !AddItem(begin, end, &last, pages))
      return E_INVALIDARG;
    if (*end == 0)
      return S_OK;
    begin = end + 1;
  }
}

}  // namespace

HRESULT ParsePageList(const WCHAR* text, CXDPageSet* pages) {
  if (text == nullptr || text[0] == 0)
    return E_INVALIDARG;
  if (pages == nullptr)
    return E_POINTER;
  HRESULT hr = E_FAIL;
  try {
    CXDPageSet parsed;
    hr = ParseItems(text, &parsed);
    if (SUCCEEDED(hr)) {
      *pages = std::move(parsed);
      return hr;
    }
  } catch (...) {
    hr = HresultFromCaughtException();
  }
  pages->Clear();
  return hr;
}
