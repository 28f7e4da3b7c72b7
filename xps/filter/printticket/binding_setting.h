// CXDBindingSetting: where a page is bound.
#pragma once

#include <cstdint>

class CXDBindingSetting {
 public:
  // 0 automatic, 1 left, 2 right, 3 top, 4 bottom.
  int32_t side = 0;
  // 0 plain, 1 long edge, 2 short edge.
  int32_t edgeKind = 0;
};
