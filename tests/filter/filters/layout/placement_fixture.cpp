/*
 * Maps a page's rectangles through its matrix onto the sheet and compares rectangles within a
 * tolerance, so that tests can check where content lands. PlacedContent passes the page's content
 * rect to MappedRect, and Contains compares such results.
 */
#include "tests/filter/filters/layout/placement_fixture.h"

#include <algorithm>

namespace layout_test {

CXDRect MappedRect(CXDPage* page, const CXDRect& r) {
  CXDMatrix matrix;
  page->GetMatrix(&matrix);
  CXDPoint corners[] = {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
  matrix.TransformPoints(corners, 2);
  // A negative scale swaps the two corners, so the smaller coordinates are taken as the origin and
  // the width and height stay positive.
  const double left = std::min(corners[0].x, corners[1].x);
  const double top = std::min(corners[0].y, corners[1].y);
  return {left, top, std::max(corners[0].x, corners[1].x) - left,
          std::max(corners[0].y, corners[1].y) - top};
}

CXDRect PlacedContent(CXDPage* page) {
  CXDRect content;
  page->GetContentRect(&content);
  return MappedRect(page, content);
}

bool Contains(const CXDRect& outer, const CXDRect& inner, double tolerance) {
  return inner.x >= outer.x - tolerance && inner.y >= outer.y - tolerance &&
         inner.x + inner.width <= outer.x + outer.width + tolerance &&
         inner.y + inner.height <= outer.y + outer.height + tolerance;
}

}  // namespace layout_test
