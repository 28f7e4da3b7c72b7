// Helpers for the layout filter's tests: page sets as lists of runs, and texts as UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "xps/filter/filters/layout/page_set.h"
#include "xps/platform/win32/types.h"

namespace layout_test {

// The runs of a page set, first and last number of each, in order.
using Runs = std::vector<std::pair<uint32_t, uint32_t>>;
Runs RunsOf(const CXDPageSet& pages);

// UTF-8 of a wide text; "" for null.
std::string Utf8(const WCHAR* text);

}  // namespace layout_test
