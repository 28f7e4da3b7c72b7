// CXDNin1Setting: the N-in-1, poster or booklet choice of a page.
#pragma once

#include <cstdint>

// Indices in the option table of PageZOdmNin1Type.
enum Nin1Type : int32_t {
  kNin1Type2in1 = 0,
  kNin1Type4in1 = 1,
  kNin1Type6in1 = 2,
  kNin1Type9in1 = 3,
  kNin1Type16in1 = 4,
  kNin1TypePoster22 = 5,
  kNin1TypePoster33 = 6,
  kNin1TypePoster44 = 7,
  kNin1TypeBooklet = 8,
};

// Indices in the option table of PageZOdmNin1OrderType.
enum Nin1OrderType : int32_t {
  kNin1OrderLeftToRight = 0,
  kNin1OrderRightToLeft = 1,
  kNin1OrderTopToBottom = 2,
  kNin1OrderBottomToTop = 3,
  kNin1OrderUpperLeftRows = 4,
  kNin1OrderUpperLeftColumns = 5,
  kNin1OrderUpperRightRows = 6,
  kNin1OrderUpperRightColumns = 7,
};

class CXDNin1Setting {
 public:
  // Pages on one sheet: 2, 4, 6, 9 or 16 for an enabled N-in-1 type, else 0.
  int32_t GetPagesPerSheet() const;
  // The order type, except that a two-page sheet orders top-to-bottom as left-to-right
  // and bottom-to-top as right-to-left. The enabled flag is not tested.
  int32_t GetEffectiveOrder() const;
  // Sheets across one side of a poster: 2, 3 or 4 for a poster type, else 1. The
  // enabled flag is not tested.
  int32_t GetPosterDivisions() const;
  bool IsNup() const;
  bool IsPoster() const;
  // "2in1" and "6in1" turn their cells against the sheet.
  bool HasRotatedCells() const;

  int32_t enabled = 0;
  int32_t type = kNin1Type2in1;
  int32_t orderType = kNin1OrderLeftToRight;
  int32_t border = 0;
  // 0 "Frame", 1 "Line".
  int32_t borderType = 0;
  int32_t posterMarginLine = 0;
  // 0 "Left", 1 "Right", 2 "Top", 3 "Bottom".
  int32_t bookletBindingType = 0;
  int32_t bookletBorder = 0;
};
