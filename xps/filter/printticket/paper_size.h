// CXDPaperSize: one paper size as the device describes it. The defaults are A4 at 600
// dots per inch.
#pragma once

#include <cstdint>

#include "xps/filter/framework/bstr_value.h"

class CXDPaperSize {
 public:
  CXDPaperSize() = default;

  // Exchanges width and height in each pair: size, size in dots, printable size,
  // margins X/Y and right/bottom margins.
  void SwapOrientation();
  // Tab paper: "FBA4TAB" or "FBLETTERTAB" (exact).
  bool IsTabPaper() const;
  // A user-defined size: a name that begins with "UserPaper" and goes on after it.
  bool IsUserPaper() const;
  // Same name (exact) and the same size in 1/100 mm; dots, margins and device names
  // are not compared.
  bool Equals(const CXDPaperSize& other) const;
  // A name, and a device name unless the paper is a tab paper.
  bool IsValid() const;

  // Option name of the paper feature, without prefix.
  CXDBstrValue name;
  // NamespaceKind of the device name: 1 psk.
  int32_t deviceNameKind = 1;
  // The device's own name of the size (ZODevicePrintTicketName without prefix); empty
  // when the ticket has none.
  CXDBstrValue deviceName;
  // In 1/100 mm.
  int32_t width = 21000;
  int32_t height = 29700;
  // In device dots.
  int32_t widthDots = 4960;
  int32_t heightDots = 7015;
  int32_t printableWidthDots = 4760;
  int32_t printableHeightDots = 6815;
  int32_t marginXDots = 100;
  int32_t marginYDots = 100;
  // Derived on reading: width in dots - margin X - printable width (and so for height).
  int32_t rightMarginDots = 100;
  int32_t bottomMarginDots = 100;
};
