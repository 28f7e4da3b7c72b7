// CXDCoverSettings: the front and the back cover of a job.
#pragma once

#include "xps/filter/printticket/cover_side.h"

class CXDCoverSettings {
 public:
  // A copy of the front cover's tray for side 1, else of the back cover's.
  CXDTraySetting GetTray(int32_t side) const { return side == 1 ? front.tray : back.tray; }

  CXDCoverSide front;
  CXDCoverSide back;
};
