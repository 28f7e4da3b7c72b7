// Helpers for the tests of the per-page settings list.
#pragma once

#include <cstdint>
#include <vector>

#include "xps/filter/printticket/per_page_settings.h"

namespace per_page_test {

// The list index of every entry, in the list's order.
std::vector<int32_t> ListIndexes(const CXDPerPageSettings& settings);

}  // namespace per_page_test
