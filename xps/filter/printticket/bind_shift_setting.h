// CXDBindShiftSetting: the binding shift of the front and back sides.
#pragma once

#include <cstdint>

class CXDBindShiftSetting {
 public:
  int32_t on = 0;
  // 1 when the back side uses the front length.
  int32_t sameLength = 0;
  // In 1/1000 inch, 0..1960 after reading.
  int32_t frontLength = 0;
  int32_t backLength = 0;
  // 0 "Auto", 1 "Parallel".
  int32_t mode = 0;
};
