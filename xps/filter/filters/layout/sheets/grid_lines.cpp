/*
 * Collects the lines of a cell grid as path data and wraps them in one Path element. The
 * constructor fixes the cell size, AddCell turns a cell's edges into segments and records them in
 * a set, and GetPathMarkup formats what has been gathered, so it belongs after the last cell.
 */
#include "xps/filter/filters/layout/sheets/grid_lines.h"

#include <algorithm>

#include "xps/filter/filters/layout/geometry/path_data.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/number_text.h"

namespace {

// The thickness of the border lines, in XPS units.
constexpr double kBorderThickness = 0.32;

// The walk round a cell from its top-left grid point: top, right, bottom, left.
constexpr std::pair<int, int> kCellWalk[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

}  // namespace

CXDGridLines::CXDGridLines(const CXDRect& rect, int columns, int rows)
    : x0_(rect.x), y0_(rect.y), columns_(columns), rows_(rows) {
  // Tested before the divisions below, which would otherwise give cells of infinite or undefined
  // size.
  if (columns <= 0 || rows <= 0)
    throw CXDException(E_INVALIDARG);
  cellWidth_ = rect.width / columns;
  cellHeight_ = rect.height / rows;
}

bool CXDGridLines::OnOutline(const GridPoint& a, const GridPoint& b) const {
  return (a.first == b.first && (a.first == 0 || a.first == columns_)) ||
         (a.second == b.second && (a.second == 0 || a.second == rows_));
}

HRESULT CXDGridLines::AddCell(bool frame, int column, int row) {
  try {
    GridPoint from = {column, row};
    for (const auto& [dx, dy] : kCellWalk) {
      const GridPoint to = {from.first + dx, from.second + dy};
      // Sorting the two ends makes an edge the same key in both directions: cell (0, 0) walks its
      // right edge from (1, 0) to (1, 1), cell (1, 0) walks it back, and the second insert adds
      // nothing.
      const bool added = drawnEdges_.insert(std::minmax(from, to)).second;
      if (added && (frame || !OnOutline(from, to))) {
        AppendSegment(&pathData_, {x0_ + from.first * cellWidth_, y0_ + from.second * cellHeight_},
                      {x0_ + to.first * cellWidth_, y0_ + to.second * cellHeight_});
      }
      from = to;
    }
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDGridLines::GetPathMarkup(CXDWideString* out) const {
  if (out == nullptr)
    return E_POINTER;
  try {
    const CXDNumberText thickness(kBorderThickness);
    CXDWideString markup;
    markup.Format(u"><Path Stroke=\"#000000\" StrokeThickness=\"%ws\" Data=\"%ws\"/",
                  thickness.GetText(), pathData_.GetBuffer());
    *out = markup;
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}
