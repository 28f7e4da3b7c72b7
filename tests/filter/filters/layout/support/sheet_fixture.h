// What the tests of the placements and the sheets share: N-in-1 records, page parts to
// place, where a page object's matrix puts a rectangle of the page, and a page object
// whose placing operations fail.
#pragma once

#include <string>

#include "tests/filter/filters/layout/support/page_fixture.h"
#include "tests/support/fake_fixed_page.h"
#include "xps/filter/filters/layout/sheets/page.h"
#include "xps/filter/printticket/nin1_setting.h"

namespace layout_test {

// An enabled N-in-1 record of the type and order type, its other choices off.
CXDNin1Setting Nin1(int32_t type, int32_t orderType = kNin1OrderUpperLeftRows);

// A Letter page with a blue Path as its body, requiring a font, with ticketXml as its own
// ticket when that is not empty.
xps_test::ComRef<xps_test::FakeFixedPage> PagePart(std::u16string uri,
                                                   const std::string& ticketXml = {});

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
