// CXDSpreadPlacement: the two cells of a two-page spread (the halves of a booklet sheet,
// side by side or one above the other). Each page is scaled for its own half, with a
// binding gutter at the fold that either is taken out of the cell, the page shrinking
// beside it, or moves the page away from the fold at its full scale.
//
// Cell records are kept per page, by the index of the page among the spread's pages
// (0 for the first added, 1 for the second), not by the cell the page goes to.
#pragma once

#include <cstdint>
#include <vector>

#include "xps/filter/filters/layout/geometry/point.h"
#include "xps/filter/filters/layout/geometry/rect.h"
#include "xps/filter/filters/layout/geometry/size.h"
#include "xps/filter/filters/layout/sheets/placement.h"
#include "xps/filter/printticket/nin1_setting.h"

class CXDSpreadPlacement : public CXDPlacement {
 public:
  // The binding gutter of one page's cell, in XPS units. With autoFit the gutter is
  // taken out of the cell and the page is scaled to fit beside it; without, the page keeps
  // the scale of the whole half and is moved away from the fold by the gutter.
  struct CellGutter {
    double gutter = 0.0;
    bool autoFit = true;
  };
  static constexpr int kCellCount = 2;

  // The cells' orientation (that of the sheet's grid), the size of one page laid into a
  // cell, the sheet's size and printable area, and the two-cell N-in-1 record whose grid
  // and page order the spread follows. A record whose grid has other than two cells
  // throws CXDException (E_INVALIDARG).
  CXDSpreadPlacement(int32_t orientation,
                     const CXDSize& pageSize,
                     const CXDSize& sheetSize,
                     const CXDRect& contentRect,
                     const CXDNin1Setting& nin1);

  // Stores the gutter of page index 0 or 1; any other index is ignored. Always S_OK.
  HRESULT SetCellGutter(int index, const CellGutter& gutter);
  // S_OK for a page index of 0 or 1, else E_INVALIDARG.
  HRESULT CheckCellIndex(int index) const;
  // The area a page's cell offers: the sheet less the wider of the margins on every
  // side, halved across the fold, less the page's gutter when it is taken out of the
  // cell (and ignoreGutter is 0) and no more than half the area. An invalid index gives
  // the whole area.
  CXDSize GetCellArea(int index, const CXDPoint& margin, bool ignoreGutter) const;
  // The scale that fits a page into its cell's area. scale null: E_POINTER; an invalid
  // index: E_INVALIDARG.
  HRESULT GetCellScale(int index, double* scale, bool ignoreGutter) const;
  // Scales the page for the cell at (column, row) and centres it there, beyond the
  // gutter when that is taken out of the cell.
  HRESULT PlaceCell(int column, int row, CXDPage* page);
  // Moves the page of the cell at (column, row) away from the fold by its gutter.
  HRESULT ShiftByGutter(int column, int row, CXDPage* page);
  // One or two pages; more, or none, give E_FAIL.
  HRESULT Place(const std::vector<CXDPage*>& pages) override;
  // The rectangle that the spread frames around page index's cell, within the printable
  // area less the printer margin at the resolution index. Always S_OK; out null, an
  // invalid index or a scale that cannot be had leave out as it was.
  HRESULT GetFrameRect(int index, int resolutionIndex, CXDRect* out) const;

 private:
  bool SideBySide() const { return columns_ > rows_; }
  // The page index whose page goes to the cell at (column, row).
  size_t PageIndexOf(int column, int row) const;
  // Whether the cell at (column, row) is the left or the upper one.
  bool IsFirstCell(int column, int row) const;

  CellGutter cells_[kCellCount];
  CXDSize pageSize_;
  CXDSize sheetSize_;
  CXDRect contentRect_;
  int32_t columns_;
  int32_t rows_;
  std::vector<int32_t> order_;
};
