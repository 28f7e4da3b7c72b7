// What the tests of the placements and the sheets share: where a page object's matrix
// puts a rectangle of the page, and a page object whose placing operations fail.
#pragma once

#include "tests/filter/filters/layout/page_fixture.h"
#include "xps/filter/filters/layout/page.h"

namespace layout_test {

// The rectangle r of the page's own coordinates as the page's matrix maps it onto the
// sheet (the matrices of placed pages only scale and move).
CXDRect MappedRect(CXDPage* page, const CXDRect& r);

// The page's content rect as it lands on the sheet.
CXDRect PlacedContent(CXDPage* page);

// True when inner lies within outer, up to tolerance on every side.
bool Contains(const CXDRect& outer, const CXDRect& inner, double tolerance = 1e-9);

// A page object whose scalings fail, as a page with a broken matrix would.
class UnscalablePage : public TestPage {
 public:
  using TestPage::TestPage;
  HRESULT PlacementScale(double, const CXDPoint&) override { return E_FAIL; }
  HRESULT Scale(double) override { return E_FAIL; }
};

}  // namespace layout_test
