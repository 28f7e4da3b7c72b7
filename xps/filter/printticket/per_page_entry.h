// CXDPerPageEntry: one entry of a job's per-page settings list: the pages it applies to,
// what to do with them and an optional tab.
#pragma once

#include <cstdint>
#include <memory>

#include "xps/filter/framework/bstr_value.h"
#include "xps/filter/printticket/per_page_tab.h"

// Option indexes of JobZOdmPerPageSettingListElement<n>Mode.
enum PerPageMode : int32_t {
  kPerPageModeBlankFront = 0,
  kPerPageModePrintSimplex = 1,
  kPerPageModeBlank = 2,
  kPerPageModePrintDuplex = 3,
  kPerPageModePrint = 4,
};

class CXDPerPageEntry {
 public:
  CXDPerPageEntry() : pageNumberText(u"_Undefined_") {}

  // The number n of the list element JobZOdmPerPageSettingListElement<n>, 1..100.
  int32_t listIndex = 0;
  // The pages, as the ticket writes them: a number, or a page list ("3-5", "1,3").
  CXDBstrValue pageNumberText;
  // PerPageMode.
  int32_t mode = kPerPageModeBlank;
  // Null when the element has no tab.
  std::unique_ptr<CXDPerPageTab> tab;
};
