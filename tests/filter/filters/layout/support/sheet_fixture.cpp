/*
 * Makes the N-in-1 records and page parts that placement tests start from, and measures where a
 * placed page ends up. PlacedContent passes the page's content rect through MappedRect, and
 * Contains can then compare the result with a cell or a printable area.
 */
#include "tests/filter/filters/layout/support/sheet_fixture.h"

#include <algorithm>
#include <utility>

#include "tests/support/fake_part_font.h"

namespace layout_test {

CXDNin1Setting Nin1(int32_t type, int32_t orderType) {
  CXDNin1Setting nin1;
  nin1.enabled = 1;
  nin1.type = type;
  nin1.orderType = orderType;
  return nin1;
}

xps_test::ComRef<xps_test::FakeFixedPage> PagePart(std::u16string uri,
                                                   const std::string& ticketXml) {
  auto part = xps_test::FakeFixedPage::Create(
      std::move(uri), FixedPage("", "<Path Data=\"M 0,0 L 96,96\" Fill=\"#FF0000FF\"/>"),
      ticketXml);
  part->AddResource(xps_test::FakePartFont::Create(u"/Resources/font.ttf", "font"));
  return part;
}

// Two opposite corners are enough for a matrix that scales and moves. With scale 0.5 and a move of
// 5 both ways, {10, 20, 100, 50} has corners (10, 20) and (110, 70), which land on (10, 15) and
// (60, 40) and give {10, 15, 50, 25}.
CXDRect MappedRect(CXDPage* page, const CXDRect& r) {
  CXDMatrix matrix;
  page->GetMatrix(&matrix);
  CXDPoint corners[] = {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
  matrix.TransformPoints(corners, 2);
  // Taking the minimum and maximum keeps width and height from going negative when a scale factor
  // is negative and the corners swap.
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
