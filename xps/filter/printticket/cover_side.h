// CXDCoverSide: the front or the back cover of a job.
#pragma once

#include "xps/filter/printticket/tray_setting.h"

class CXDCoverSide {
 public:
  int32_t on = 0;
  // 0 "Blank", 1 "PrintSimplex", 2 "PrintDuplex".
  int32_t mode = 0;
  CXDTraySetting tray;
};
