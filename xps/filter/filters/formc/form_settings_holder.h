// CXDFormSettingsHolder: what the form package builder needs of the job: its settings,
// the paper of the first page and its orientation. It owns copies of everything.
#pragma once

#include <cstdint>

#include "xps/filter/filters/formc/form_create_settings.h"
#include "xps/filter/printticket/paper_sizes.h"
#include "xps/platform/com/hresult.h"

// Values of PageZOdmPaperOrientation, as the ticket reader gives them.
enum XDPaperOrientation : int32_t {
  kOrientationLandscape = 0,
  kOrientationPortrait = 1,
};

class CXDFormSettingsHolder {
 public:
  // orientation as the ticket reader gives it (XDPaperOrientation).
  CXDFormSettingsHolder(const CXDFormCreateSettings& settings,
                        const CXDPaperSizes& paperSizes,
                        int32_t orientation);

  // A new copy of the text in *out (null first); E_POINTER for a null out,
  // E_OUTOFMEMORY.
  HRESULT GetFileName(BSTR* out) const;
  HRESULT GetOverlayName(BSTR* out) const;
  // 1 when white backgrounds are to be left out: the setting is on and the job comes
  // from "POWERPNT.EXE" (exact); else 0.
  HRESULT GetRemoveWhiteBackground(int32_t* out) const;
  HRESULT GetPowerPoint12(int32_t* out) const;
  // The input paper's width and height in 1/10 mm, truncated toward zero.
  HRESULT GetPaperSizeTenths(int32_t out[2]) const;
  // The header's orientation code: 1 Portrait, 2 Landscape, 0 any other value.
  HRESULT GetOrientationCode(uint16_t* out) const;

 private:
  CXDFormCreateSettings settings_;
  CXDPaperSizes paperSizes_;
  int32_t orientation_;
};
