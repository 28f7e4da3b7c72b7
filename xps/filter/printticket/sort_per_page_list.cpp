/*
 * Sorts the per-page entries so that the highest page comes first, then passes them one by one to
 * FilterPerPageEntry and erases those it rejects.
 */
#include "xps/filter/printticket/sort_per_page_list.h"

#include <algorithm>
#include <memory>

#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/text_functions.h"

namespace {

// The page an entry sorts by: a text such as "3-5" sorts by its first number, and a
// negative number as a large unsigned one.
uint32_t SortKey(const CXDPerPageEntry& entry) {
  // The cast makes "-1" 4294967295, which puts it ahead of ordinary pages.
  return static_cast<uint32_t>(ParseWideLong(entry.pageNumberText.Text()));
}

bool SortsBefore(const std::unique_ptr<CXDPerPageEntry>& a,
                 const std::unique_ptr<CXDPerPageEntry>& b) {
  const uint32_t keyA = SortKey(*a);
  const uint32_t keyB = SortKey(*b);
  if (keyA != keyB)
    return keyA > keyB;
  return a->listIndex > b->listIndex;
}

}  // namespace

HRESULT SortPerPageList(CXDPerPageSettings* settings) {
  if (settings == nullptr)
    return E_POINTER;
  try {
    auto& entries = settings->entries;
    std::stable_sort(entries.begin(), entries.end(), SortsBefore);
    std::set<uint32_t> pages;
    for (auto at = entries.begin(); at != entries.end();) {
      int32_t keep = 0;
      // A failure here leaves the list sorted but only partly filtered.
      RETURN_IF_FAILED(FilterPerPageEntry(at->get(), &pages, &keep));
      // erase answers the position of the following entry, so the loop advances only past entries
      // that stay.
      at = keep != 0 ? at + 1 : entries.erase(at);
    }
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT FilterPerPageEntry(const CXDPerPageEntry* entry, std::set<uint32_t>* pages, int32_t* keep) {
  if (entry == nullptr || pages == nullptr || keep == nullptr)
    return E_POINTER;
  *keep = 0;
  const WCHAR* end = nullptr;
  const uint32_t page = ParseWideUnsignedLong(entry->pageNumberText.Text(), &end);
  // Text left after the number, such as "-5" in "3-5", means this is no single page: the entry
  // stays whatever its mode, and no page is recorded.
  if (*end != 0) {
    *keep = 1;
    return S_OK;
  }
  if (entry->mode == kPerPageModeBlankFront && page != 1)
    return S_OK;
  try {
    pages->insert(page);
  } catch (...) {
    return HresultFromCaughtException();
  }
  *keep = 1;
  return S_OK;
}
