// CXDPerPageTab: the tab of a per-page settings entry: which tab and up to three lines
// of tab text.
#pragma once

#include <cstdint>
#include <vector>

#include "xps/filter/framework/bstr_value.h"

class CXDPerPageTab {
 public:
  // A tab carries at most this many lines; further text is ignored.
  static constexpr int32_t kMaxLines = 3;

  // Lines taken, the size of lines.
  int32_t lineCount = 0;
  std::vector<CXDBstrValue> lines;
  // 0 "Index1", 1 "Index2".
  int32_t tabIndex = 0;
};
