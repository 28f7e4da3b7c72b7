// CXDGridPlacement: the regular N-in-1 grid ("2in1" to "16in1"). Every page gets the one
// scale that fits a page of the first page's size into a cell, and is centred in the
// cell that the sheet's page order gives it.
#pragma once

#include <cstdint>

#include "xps/filter/filters/layout/geometry/rect.h"
#include "xps/filter/filters/layout/geometry/size.h"
#include "xps/filter/filters/layout/sheets/placement.h"
#include "xps/filter/printticket/nin1_setting.h"

class CXDGridPlacement : public CXDPlacement {
 public:
  // The sheet's orientation (of its grid), the size of the first page, the sheet's size
  // and content rect (its printable area, which the cells divide) and its N-in-1 record;
  // all copied.
  CXDGridPlacement(int32_t orientation,
                   const CXDSize& pageSize,
                   const CXDSize& sheetSize,
                   const CXDRect& contentRect,
                   const CXDNin1Setting& nin1);

  // Pages beyond the cells, and cells beyond the pages, are left out.
  HRESULT Place(const std::vector<CXDPage*>& pages) override;

 private:
  int32_t orientation_;
  CXDSize pageSize_;
  CXDSize sheetSize_;
  CXDRect contentRect_;
  CXDNin1Setting nin1_;
};
