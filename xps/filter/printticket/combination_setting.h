// CXDCombinationSetting: the combination choice of a job.
#pragma once

#include <cstdint>

class CXDCombinationSetting {
 public:
  // 0 off, 1 on.
  int32_t on = 0;
  // Index in the option table of JobZOdmCombinationType: 0 "2In1" ... 6 "4Repeat".
  int32_t type = 0;
};
