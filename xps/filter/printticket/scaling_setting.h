// CXDScalingSetting: the scaling choice of a page.
#pragma once

#include <cstdint>

class CXDScalingSetting {
 public:
  // 0 "Auto", 1 "Manual".
  int32_t manual = 0;
  // In percent; used when manual.
  int32_t scale = 0;
};
