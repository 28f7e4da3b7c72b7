// CXDGridLines: the border lines of an N-up sheet as one Path. Cells are added one by
// one; every edge between two cells is drawn once, by the first cell that reaches it,
// and the grid's outline only along cells framed as a whole ("Frame"), not along those
// that only get lines between the pages ("Line").
#pragma once

#include <set>
#include <utility>

#include "xps/filter/filters/layout/geometry/rect.h"
#include "xps/filter/framework/wide_string.h"
#include "xps/platform/com/hresult.h"

class CXDGridLines {
 public:
  // The grid's rectangle in XPS units, divided into columns x rows equal cells. A grid
  // without a column or a row throws CXDException (E_INVALIDARG).
  CXDGridLines(const CXDRect& rect, int columns, int rows);

  // Adds the edges of the cell at (column, row) that no cell has reached yet: top,
  // right, bottom, left. Without frame the edges on the grid's outline are left out (and
  // count as reached). A number that cannot be written gives its failure.
  HRESULT AddCell(bool frame, int column, int row);
  // "><Path Stroke=... StrokeThickness=... Data=.../" with the edges added so far: a sheet
  // fragment that the sheet's next text closes. out null: E_POINTER.
  HRESULT GetPathMarkup(CXDWideString* out) const;

 private:
  // A grid point, by column and row; ordered by column, then row.
  using GridPoint = std::pair<int, int>;
  // An edge with its smaller point first.
  using Edge = std::pair<GridPoint, GridPoint>;

  bool OnOutline(const GridPoint& a, const GridPoint& b) const;

  CXDWideString pathData_;
  double x0_;
  double y0_;
  double cellWidth_;
  double cellHeight_;
  int columns_;
  int rows_;
  std::set<Edge> drawnEdges_;
};
