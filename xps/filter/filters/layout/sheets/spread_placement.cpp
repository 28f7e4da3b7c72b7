/*
 * Computes where the two pages of a spread go and how large they are. Place walks the cells of the
 * grid, finds each cell's page through order_, and has PlaceCell scale and centre it; a page whose
 * gutter is not fitted in is then moved by ShiftByGutter. GetCellArea and GetCellScale are the
 * shared basis for the pages and for the frames of GetFrameRect. Gutters must be stored before
 * Place runs, because it reads them as they are at that moment.
 */
#include "xps/filter/filters/layout/sheets/spread_placement.h"

#include <algorithm>

#include "xps/filter/filters/layout/sheets/nup_grid.h"
#include "xps/filter/filters/layout/sheets/page.h"
#include "xps/filter/framework/exception.h"

CXDSpreadPlacement::CXDSpreadPlacement(int32_t orientation,
                                       const CXDSize& pageSize,
                                       const CXDSize& sheetSize,
                                       const CXDRect& contentRect,
                                       const CXDNin1Setting& nin1)
    : pageSize_(pageSize),
      sheetSize_(sheetSize),
      contentRect_(contentRect),
      columns_(NupColumns(nin1, orientation)),
      rows_(NupRows(nin1, orientation)) {
  // Two cells can only mean two columns by one row or one column by two rows. SideBySide,
  // IsFirstCell and the fold arithmetic below rely on that.
  if (columns_ * rows_ != kCellCount)
    throw CXDException(E_INVALIDARG);
  ThrowIfFailed(PageOrder(nin1, orientation, &order_));
}

HRESULT CXDSpreadPlacement::SetCellGutter(int index, const CellGutter& gutter) {
  // The check keeps the write inside cells_ when a full spread passes its page count as the index.
  if (SUCCEEDED(CheckCellIndex(index)))
    cells_[index] = gutter;
  return S_OK;
}

HRESULT CXDSpreadPlacement::CheckCellIndex(int index) const {
  return index >= 0 && index < kCellCount ? S_OK : E_INVALIDARG;
}

CXDSize CXDSpreadPlacement::GetCellArea(int index,
                                        const CXDPoint& margin,
                                        bool ignoreGutter) const {
  // The wider margin is used on all four sides. A sheet of 1056 by 816 with margins 20 and 16
  // leaves 1016 by 776, so each side-by-side half is 508 wide, or 460 with a fitted gutter of 48.
  const double m = std::max(margin.x, margin.y);
  const double width = sheetSize_.width - 2 * m;
  const double height = sheetSize_.height - 2 * m;
  if (FAILED(CheckCellIndex(index)))
    return {width, height};
  const CellGutter& cell = cells_[index];
  const double g = !ignoreGutter && cell.autoFit ? cell.gutter : 0.0;
  // A gutter wider than the half is not taken out of it.
  if (SideBySide())
    return {g > width / 2 ? width / 2 : width / 2 - g, height};
  return {width, g > height / 2 ? height / 2 : height / 2 - g};
}

HRESULT CXDSpreadPlacement::GetCellScale(int index, double* scale, bool ignoreGutter) const {
  if (scale == nullptr)
    return E_POINTER;
  RETURN_IF_FAILED(CheckCellIndex(index));
  // The smaller ratio wins, so the page fits in both directions. An area of 460 by 776 and a page
  // of 816 by 1056 give 0.564 from the width and 0.735 from the height, hence 0.564.
  const CXDSize area = GetCellArea(index, {contentRect_.x, contentRect_.y}, ignoreGutter);
  *scale = std::min(area.width / pageSize_.width, area.height / pageSize_.height);
  return S_OK;
}

size_t CXDSpreadPlacement::PageIndexOf(int column, int row) const {
  // An empty cell (0) wraps round to an index beyond both pages.
  return static_cast<size_t>(order_[row * columns_ + column]) - 1;
}

bool CXDSpreadPlacement::IsFirstCell(int column, int row) const {
  // Testing the number of columns or rows as well matters: in a side-by-side grid both cells have
  // row 0, and the row alone would make both of them the first.
  return (column == 0 && columns_ == 2) || (row == 0 && rows_ == 2);
}

HRESULT CXDSpreadPlacement::PlaceCell(int column, int row, CXDPage* page) {
  const size_t k = PageIndexOf(column, row);
  const int index = static_cast<int>(k);
  // An empty cell's wrapped index becomes negative as an int and is turned away here, before
  // cells_ is read.
  RETURN_IF_FAILED(CheckCellIndex(index));
  const CellGutter& cell = cells_[k];
  const double g = cell.autoFit ? cell.gutter : 0.0;
  double s = 0.0;
  RETURN_IF_FAILED(GetCellScale(index, &s, 0));
  RETURN_IF_FAILED(page->Scale(s));
  const CXDRect& r = contentRect_;
  // The page less the left margin on each side of both axes, scaled.
  const double scaledWidth = (pageSize_.width - 2 * r.x) * s;
  const double scaledHeight = (pageSize_.height - 2 * r.x) * s;
  const CXDSize area = GetCellArea(index, {r.x, r.y}, 0);
  // Centring uses the area already narrowed by a fitted gutter, so in the first cell the gutter is
  // left free at the fold without any further offset.
  double dx = (area.width - scaledWidth) * 0.5;
  double dy = (area.height - scaledHeight) * 0.5;
  if (!IsFirstCell(column, row)) {
    // The second cell starts half the printable width or height further on, plus the fitted
    // gutter. With a width of 1016 and a gutter of 48 that adds 556.
    if (columns_ == 2)
      dx += r.width * 0.5 + g;
    else
      dy += r.height * 0.5 + g;
  }
  return page->Translate(dx, dy);
}

HRESULT CXDSpreadPlacement::ShiftByGutter(int column, int row, CXDPage* page) {
  const size_t k = PageIndexOf(column, row);
  RETURN_IF_FAILED(CheckCellIndex(static_cast<int>(k)));
  const double g = cells_[k].gutter;
  // The first cell lies left of or above the fold, so away from it is the negative direction.
  const double away = IsFirstCell(column, row) ? -g : g;
  if (SideBySide())
    return page->Translate(away, 0.0);
  return page->Translate(0.0, away);
}

HRESULT CXDSpreadPlacement::Place(const std::vector<CXDPage*>& pages) {
  if (pages.empty() || pages.size() > kCellCount)
    return E_FAIL;
  if (order_.size() != static_cast<size_t>(columns_ * rows_))
    return E_FAIL;
  for (int column = 0; column < columns_; ++column) {
    for (int row = 0; row < rows_; ++row) {
      const size_t k = PageIndexOf(column, row);
      // Covers empty cells as well as a page not added yet. With one page and the order 2, 1, the
      // first cell asks for index 1 and is skipped, and the second takes index 0.
      if (k >= pages.size())
        continue;
      RETURN_IF_FAILED(PlaceCell(column, row, pages[k]));
      if (!cells_[k].autoFit)
        RETURN_IF_FAILED(ShiftByGutter(column, row, pages[k]));
    }
  }
  return S_OK;
}

HRESULT CXDSpreadPlacement::GetFrameRect(int index, int resolutionIndex, CXDRect* out) const {
  if (out == nullptr || FAILED(CheckCellIndex(index)))
    return S_OK;
  // Works on a copy, as the printer margin narrows the frames but must not affect the scale or
  // position of the pages.
  CXDRect r = contentRect_;
  if (FAILED(ShrinkByPrinterMargin(&r, resolutionIndex)))
    return S_OK;
  double withGutter = 0.0;
  double withoutGutter = 0.0;
  if (FAILED(GetCellScale(index, &withGutter, 0)) ||
      FAILED(GetCellScale(index, &withoutGutter, 1))) {
    return S_OK;
  }
  const CXDSize area = GetCellArea(index, {r.x, r.y}, 0);
  const CellGutter& cell = cells_[index];
  // Away from the fold by the gutter when the page was moved by it.
  const double shift = cell.autoFit ? 0.0 : cell.gutter;
  // With two cells, page index's cell is the first one exactly when the first cell holds
  // the first page.
  const bool first = order_[static_cast<size_t>(index)] == 1;
  CXDRect frame;
  if (SideBySide()) {
    frame.width = cell.autoFit ? area.width : r.width / 2;
    // The frame shrinks across the fold's length in the same ratio as the page. With scales of
    // 0.564 and 0.623 it keeps about 0.906 of the height, and the next lines centre it.
    frame.height = cell.autoFit ? withGutter / withoutGutter * r.height : r.height;
    // The first frame is set from the left edge and the second from the right edge, so a fitted
    // gutter opens between them at the fold.
    frame.x = first ? r.x - shift : r.x + r.width - area.width + shift;
    frame.y = r.y + (r.height - frame.height) / 2;
  } else {
    frame.height = cell.autoFit ? area.height : r.height / 2;
    frame.width = cell.autoFit ? withGutter / withoutGutter * r.width : r.width;
    frame.y = first ? r.y - shift : r.y + r.height - area.height + shift;
    frame.x = r.x + (r.width - frame.width) / 2;
  }
  *out = frame;
  return S_OK;
}
