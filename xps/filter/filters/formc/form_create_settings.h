// CXDFormCreateSettings: what a job's ticket asks of the form-create filter. A copy owns
// copies of the texts.
#pragma once

#include <cstdint>

#include "xps/filter/framework/bstr_value.h"

class CXDFormCreateSettings {
 public:
  CXDFormCreateSettings() = default;

  // Every flag 0 and every text empty, as at construction.
  void Reset();

  // 1: a form-create job (JobZOdmOverlayCreate "ON" and the device leaves overlays to
  // the driver).
  int32_t create = 0;
  // 1: JobZOdmOverlayRemoveWBGonPPT "ON".
  int32_t removeWhiteBackground = 0;
  // 1: the job comes from "POWERPNT.EXE" of version 12.
  int32_t powerPoint12 = 0;
  // Full path of the form file to write.
  CXDBstrValue fileName;
  // Name of the overlay, stored in the form file's header.
  CXDBstrValue overlayName;
  // ZOdmParentProcessName in upper case.
  CXDBstrValue parentProcessName;
};
