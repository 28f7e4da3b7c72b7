// CXDWhiteBackgroundDetector: tells whether a filled Path of a presentation page is part
// of the page's white background: filled pure white, its geometry one axis-aligned
// rectangle, and continuing the tiling of white rectangles found so far on the page (a
// first rectangle anywhere, then rectangles stacked below it in the same column, then
// further columns to its right that start at the same top edge and whose horizontal
// boundaries fit the previous column's). One detector serves one page and keeps the
// rectangles it accepted. Coordinates are compared exactly, as the page gives them.
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "xps/platform/com/hresult.h"

class CXDWhiteBackgroundDetector {
 public:
  struct Point {
    double x = 0;
    double y = 0;
  };
  struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
  };

  CXDWhiteBackgroundDetector() = default;

  // *out 1 when the Path with this Fill and Data is a white background rectangle, which
  // is then recorded; else 0. E_POINTER for a null out, E_INVALIDARG for an empty fill or
  // empty data.
  HRESULT Test(std::u16string_view fill, std::u16string_view data, int32_t* out);

  // The steps of Test.
  // "#FFFFFF" or "#FFFFFFFF" in any case.
  static HRESULT IsWhiteFill(std::u16string_view fill, int32_t* out);
  HRESULT ParseRectangle(std::u16string_view data, int32_t* out, Rect* rect);
  // The four points of path data made of M, L and Z commands (either case) with at most
  // eight numbers, after an optional fill rule; *ok 0 for more numbers or a number out of
  // a double's range. Only as much of the data is read as can make four points.
  static HRESULT ParsePathPoints(std::u16string_view data, int32_t* ok, Point points[4]);
  // *out 1 when each corner has one neighbour in its row and the other in its column;
  // rect is then the rectangle they span.
  static HRESULT IsAxisRectangle(const Point points[4], int32_t* out, Rect* rect);
  // Whether the rectangle continues the tiling; records its bottom edge when it does.
  HRESULT CheckCoverage(const Rect* rect, int32_t* out);
  // Whether the rectangle's vertical extent fits the previous column's edges.
  HRESULT CheckColumnEdges(const Rect* rect, int32_t startKnown, int32_t* out) const;

 private:
  // Newest first.
  std::deque<Rect> accepted_;
  // Bottom edges of the previous and the current column, in acceptance order.
  std::vector<double> previousEdges_;
  std::vector<double> currentEdges_;
  // Right edge of the current column.
  double columnRight_ = 0;
};
