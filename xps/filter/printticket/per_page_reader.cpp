/*
 * Reads the numbered per-page elements of a ticket into entries. ReadListElements moves listIndex_
 * forward, and the keywords of the element, its mode, tab and texts are formatted from that index,
 * so the field readers work on whichever element it points at. An "ON" element goes through
 * ReadElementFields, then ReadTab and ReadTabText, and joins the list once its fields are read.
 */
#include "xps/filter/printticket/per_page_reader.h"

#include <utility>

#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/result_codes.h"
#include "xps/filter/printticket/keyword_option_tables.h"
#include "xps/filter/printticket/option_feature.h"
#include "xps/filter/printticket/option_table.h"
#include "xps/filter/printticket/ticket_keywords.h"

namespace {

constexpr WCHAR kLineFeed[] = u"\n";
// Indexes in the tables of JobZOdmPerPageSetting and of a list element.
constexpr int32_t kPerPageOn = 1;
constexpr int32_t kPerPageElementOff = 0;
constexpr int32_t kPerPageElementOn = 1;
constexpr int32_t kPerPageElementWarn = 2;

// Splits the tab text into its first lines; runs of line feeds give no empty lines.
void TakeTabLines(const WCHAR* text, CXDPerPageTab* tab) {
  // The trimmed copy just decides whether the text is blank; the lines come from the untrimmed
  // text and keep their spaces.
  CXDWideString trimmed(text);
  trimmed.TrimLeft();
  trimmed.TrimRight();
  if (trimmed.GetLength() == 0)
    return;
  const CXDWideString lines(text);
  int position = 0;
  // "a\n\nb\nc\nd" gives a, b and c: the empty line is passed over and the fourth line is not
  // read. A negative position means that no token was left.
  while (static_cast<int32_t>(tab->lines.size()) < CXDPerPageTab::kMaxLines) {
    CXDWideString line = lines.Tokenize(kLineFeed, position);
    if (position < 0)
      break;
    tab->lines.emplace_back(line.GetBuffer());
  }
  tab->lineCount = static_cast<int32_t>(tab->lines.size());
}

}  // namespace

// With listIndex_ at 3 and kModeSuffix this gives "JobZOdmPerPageSettingListElement3Mode".
CXDWideString CXDPerPageReader::FormatElementKeyword(const WCHAR* suffix) const {
  CXDWideString keyword;
  keyword.Format(u"%s%d%s", kJobZOdmPerPageSettingListElement, listIndex_, suffix);
  return keyword;
}

HRESULT CXDPerPageReader::GetPerPageSetting(CXDPerPageSettings* settings) {
  if (settings == nullptr)
    return E_POINTER;
  int32_t option = -1;
  RETURN_IF_FAILED(FindOption(*this, kPerPageSettingOptions, &option));
  settings->on = option == kPerPageOn ? 1 : 0;
  return S_OK;
}

HRESULT CXDPerPageReader::ReadListElements(std::vector<std::unique_ptr<CXDPerPageEntry>>* entries) {
  if (entries == nullptr)
    return E_POINTER;
  try {
    HRESULT result = S_OK;
    for (listIndex_ = 1; listIndex_ <= kMaxListElements; ++listIndex_) {
      const CXDWideString element = FormatElementKeyword(u"");
      int32_t state = -1;
      const HRESULT hr =
          FindOption(*this, WithKeyword(kPerPageElementOptions, element.GetBuffer()), &state);
      // The first absent element ends the list, so with elements 1, 2 and 4 the fourth is not
      // reached and listIndex_ stays at 3. This S_OK also replaces an S_FALSE noted for a skipped
      // element before it.
      if (hr == kNotFound)
        return S_OK;
      RETURN_IF_FAILED(hr);
      if (state == kPerPageElementOff || state == kPerPageElementWarn) {
        result = S_OK;
        continue;
      }
      if (state != kPerPageElementOn)
        return E_FAIL;
      auto entry = std::make_unique<CXDPerPageEntry>();
      entry->listIndex = listIndex_;
      const HRESULT fields = ReadElementFields(entry.get());
      // The entry is dropped and reading goes on. A missing page text or mode is kNotFound
      // instead, which stops the reading below.
      if (fields == E_INVALIDARG) {
        result = S_FALSE;
        continue;
      }
      RETURN_IF_FAILED(fields);
      entries->push_back(std::move(entry));
      result = S_OK;
    }
    return result;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDPerPageReader::ReadElementFields(CXDPerPageEntry* entry) {
  if (entry == nullptr)
    return E_POINTER;
  try {
    const CXDWideString element = FormatElementKeyword(u"");
    CXDBstr pages;
    RETURN_IF_FAILED(GetScoredPropertyValue(FormatElementKeyword(kPageNumberTextSuffix).GetBuffer(),
                                            kRefProperty, pages.Put()));
    entry->pageNumberText.Assign(pages.Text());
    const CXDWideString mode = FormatElementKeyword(kModeSuffix);
    // The keywords are kept in named locals so that the buffers given to the table stay valid
    // through FindOption.
    CXDOptionTable modes = WithKeyword(kPerPageModeOptions, mode.GetBuffer());
    modes.parent = element.GetBuffer();
    int32_t modeIndex = -1;
    RETURN_IF_FAILED(FindOption(*this, modes, &modeIndex));
    if (!modes.Holds(modeIndex))
      return E_INVALIDARG;
    entry->mode = modeIndex;
    return ReadTab(entry);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

// Exceptions are left to ReadElementFields, which catches them.
HRESULT CXDPerPageReader::ReadTab(CXDPerPageEntry* entry) {
  const CXDWideString element = FormatElementKeyword(u"");
  const CXDWideString tabKeyword = FormatElementKeyword(kTabSuffix);
  CXDOptionTable tabs = WithKeyword(kPerPageTabOptions, tabKeyword.GetBuffer());
  tabs.parent = element.GetBuffer();
  int32_t tabIndex = -1;
  const HRESULT hr = FindOption(*this, tabs, &tabIndex);
  if (hr == kNotFound)
    return S_OK;
  RETURN_IF_FAILED(hr);
  if (!tabs.Holds(tabIndex))
    return S_OK;
  auto tab = std::make_unique<CXDPerPageTab>();
  tab->tabIndex = tabIndex;
  // The tab joins the entry after its text was read, so a failure leaves entry->tab null. Absent
  // text is no failure and gives a tab with no lines.
  RETURN_IF_FAILED(ReadTabText(tab.get()));
  entry->tab = std::move(tab);
  return S_OK;
}

HRESULT CXDPerPageReader::ReadTabText(CXDPerPageTab* tab) {
  CXDBstr text;
  const HRESULT hr = GetScoredPropertyValue(FormatElementKeyword(kTabTextSuffix).GetBuffer(),
                                            kRefProperty, text.Put());
  if (hr == kNotFound)
    return S_OK;
  RETURN_IF_FAILED(hr);
  TakeTabLines(text.Text(), tab);
  return S_OK;
}
