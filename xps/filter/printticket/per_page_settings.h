// CXDPerPageSettings: a job's list of per-page settings (tab paper, inserted pages),
// read from its ticket.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "xps/filter/printticket/per_page_entry.h"

class CXDPerPageSettings {
 public:
  // 1 when JobZOdmPerPageSetting reads "ON".
  int32_t on = 0;
  // In element order after reading; SortPerPageList reorders and thins them.
  std::vector<std::unique_ptr<CXDPerPageEntry>> entries;
};
