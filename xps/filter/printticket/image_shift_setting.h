// CXDImageShiftSetting: the image shift of the front and back sides.
#pragma once

#include <cstdint>

class CXDImageShiftSetting {
 public:
  int32_t on = 0;
  // In 1/1000 inch, signed and not clamped.
  int32_t frontHorizontal = 0;
  int32_t frontVertical = 0;
  int32_t backHorizontal = 0;
  int32_t backVertical = 0;
};
