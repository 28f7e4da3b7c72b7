#include "xps/filter/filters/layout/sheets/grid_placement.h"

#include <algorithm>

#include "xps/filter/filters/layout/sheets/nup_grid.h"
#include "xps/filter/filters/layout/sheets/page.h"

CXDGridPlacement::CXDGridPlacement(int32_t orientation,
                                   const CXDSize& pageSize,
                                   const CXDSize& sheetSize,
                                   const CXDRect& contentRect,
                                   const CXDNin1Setting& nin1)
    : orientation_(orientation),
      pageSize_(pageSize),
      sheetSize_(sheetSize),
      contentRect_(contentRect),
      nin1_(nin1) {}

HRESULT CXDGridPlacement::Place(const std::vector<CXDPage*>& pages) {
  const int32_t columns = NupColumns(nin1_, orientation_);
  const int32_t rows = NupRows(nin1_, orientation_);
  if (pages.empty() || columns * rows == 0)
    return E_FAIL;
  std::vector<int32_t> order;
  RETURN_IF_FAILED(PageOrder(nin1_, orientation_, &order));
  if (order.size() != static_cast<size_t>(columns * rows))
    return E_FAIL;

  const CXDRect& r = contentRect_;
  // One scale for every cell: a whole page into its share of the sheet less the wider
  // margin on every side.
  const double margin = std::max(r.x, r.y);
  const double across = (sheetSize_.width - 2 * margin) / (columns * pageSize_.width);
  const double down = (sheetSize_.height - 2 * margin) / (rows * pageSize_.height);
  const double s = std::min(across, down);
  // The printable part of a page, scaled; turned cells take the sheet's margins across
  // the turn.
  const bool turned = nin1_.HasRotatedCells();
  const double scaledWidth = (turned ? r.height : r.width) * s;
  const double scaledHeight = (turned ? r.width : r.height) * s;
  const double offsetX = (r.width / columns - scaledWidth) * 0.5;
  const double offsetY = (r.height / rows - scaledHeight) * 0.5;

  for (int32_t column = 0; column < columns; ++column) {
    for (int32_t row = 0; row < rows; ++row) {
      // An empty cell (0) wraps round to a number beyond every page.
      const size_t k = static_cast<size_t>(order[row * columns + column]) - 1;
      if (k >= pages.size())
        continue;
      CXDPage* page = pages[k];
      RETURN_IF_FAILED(page->PlacementScale(s, {r.x, r.y}));
      // The cell pitch is scaledWidth + 2 * offsetX = r.width / columns.
      RETURN_IF_FAILED(page->Translate(column * scaledWidth + (2 * column + 1) * offsetX,
                                       row * scaledHeight + (2 * row + 1) * offsetY));
    }
  }
  return S_OK;
}
