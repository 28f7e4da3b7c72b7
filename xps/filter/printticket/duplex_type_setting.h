// CXDDuplexTypeSetting: the duplex type of a page and, for a booklet, its binding.
#pragma once

#include <cstdint>

class CXDDuplexTypeSetting {
 public:
  // 0 "Simplex", 1 "Duplex", 2 "Booklet", 3 "BookletNoreduction".
  int32_t type = 0;
  // 0 "Left", 1 "Right", 2 "Top", 3 "Bottom".
  int32_t bookletBindingType = 0;
  // 0 off, 1 on.
  int32_t bookletBorder = 0;
};
