#include "xps/filter/filters/layout/sheets/grid_placement.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "tests/filter/filters/layout/support/sheet_fixture.h"
#include "xps/filter/filters/layout/settings/layout_options.h"
#include "xps/filter/filters/layout/sheets/nup_grid.h"

using layout_test::Contains;
using layout_test::PlacedContent;
using layout_test::TestPage;
using layout_test::UnscalablePage;

namespace {

constexpr int32_t kNupTypes[] = {kNin1Type2in1, kNin1Type4in1, kNin1Type6in1, kNin1Type9in1,
                                 kNin1Type16in1};
constexpr double kTolerance = 1e-9;

// The record as a sheet holds it: its order adjusted to the grid.
CXDNin1Setting Nup(int32_t type, int32_t orderType, int32_t orientation) {
  CXDNin1Setting nin1 = layout_test::Nin1(type, orderType);
  AdjustOrderType(&nin1, orientation);
  return nin1;
}

// A page of Letter paper in the orientation, with its printable area inset by the
// margins, and the sheet the N-up sheet makes of it: the same paper, turned for the
// types whose cells are turned.
struct Layout {
  CXDSize page;
  CXDRect content;
  CXDSize sheet;
  CXDRect sheetContent;
};

Layout LayoutOf(const CXDNin1Setting& nin1, int32_t orientation, double mx, double my) {
  Layout l;
  l.page = orientation == kOrientationPortrait ? CXDSize{816, 1056} : CXDSize{1056, 816};
  l.content = {mx, my, l.page.width - 2 * mx, l.page.height - 2 * my};
  l.sheet = l.page;
  l.sheetContent = l.content;
  if (nin1.HasRotatedCells()) {
    l.sheet = {l.page.height, l.page.width};
    l.sheetContent = {l.content.y, l.content.x, l.content.height, l.content.width};
  }
  return l;
}

std::vector<std::unique_ptr<TestPage>> MakePages(const Layout& l, int count) {
  std::vector<std::unique_ptr<TestPage>> pages;
  for (int i = 0; i < count; ++i)
    pages.push_back(std::make_unique<TestPage>(l.page, l.content));
  return pages;
}

std::vector<CXDPage*> Borrow(const std::vector<std::unique_ptr<TestPage>>& pages) {
  std::vector<CXDPage*> out;
  for (const auto& page : pages)
    out.push_back(page.get());
  return out;
}

double ScaleOf(CXDPage* page) {
  CXDMatrix m;
  page->GetMatrix(&m);
  double e[6];
  m.GetElements(e);
  EXPECT_EQ(e[0], e[3]) << "the same scale across and down";
  EXPECT_EQ(e[1], 0.0);
  EXPECT_EQ(e[2], 0.0);
  return e[0];
}

// Every page that has a cell lies inside it, centred, with the aspect of its printable
// area, and all share one scale; pages without a cell stay where they were.
void ExpectPlacedInCells(const CXDNin1Setting& nin1,
                         int32_t orientation,
                         const Layout& l,
                         const std::vector<std::unique_ptr<TestPage>>& pages) {
  const int columns = NupColumns(nin1, orientation);
  const int rows = NupRows(nin1, orientation);
  std::vector<int32_t> order;
  ASSERT_EQ(PageOrder(nin1, orientation, &order), S_OK);
  const double cellWidth = l.sheetContent.width / columns;
  const double cellHeight = l.sheetContent.height / rows;
  double scale = 0.0;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      const size_t k = static_cast<size_t>(order[row * columns + column] - 1);
      if (k >= pages.size())
        continue;
      SCOPED_TRACE(testing::Message()
                   << "page " << k + 1 << " in column " << column << ", row " << row);
      const CXDRect cell = {l.sheetContent.x + column * cellWidth,
                            l.sheetContent.y + row * cellHeight, cellWidth, cellHeight};
      const CXDRect placed = PlacedContent(pages[k].get());
      EXPECT_TRUE(Contains(cell, placed))
          << placed.x << "," << placed.y << " " << placed.width << "x" << placed.height;
      EXPECT_NEAR(placed.x + placed.width / 2, cell.x + cell.width / 2, kTolerance);
      EXPECT_NEAR(placed.y + placed.height / 2, cell.y + cell.height / 2, kTolerance);
      EXPECT_NEAR(placed.width / placed.height, l.content.width / l.content.height, kTolerance);
      const double s = ScaleOf(pages[k].get());
      EXPECT_GT(s, 0.0);
      if (scale == 0.0)
        scale = s;
      EXPECT_EQ(s, scale) << "one scale for every cell";
    }
  }
}

// Every N-up type, both orientations and every order type, on full sheets and on sheets
// with fewer pages than cells (the pages fill the first cells of the order).
TEST(GridPlacementTest, PagesLandCentredInTheirCellsAtOneScale) {
  for (int32_t type : kNupTypes) {
    for (int32_t orientation : {kOrientationPortrait, kOrientationLandscape}) {
      for (int32_t orderType = 0; orderType <= kNin1OrderUpperRightColumns; ++orderType) {
        const CXDNin1Setting nin1 = Nup(type, orderType, orientation);
        // Turned cells take the margins across the turn: both margins alike there.
        const double my = nin1.HasRotatedCells() ? 24 : 36;
        const Layout l = LayoutOf(nin1, orientation, 24, my);
        const int cells = NupColumns(nin1, orientation) * NupRows(nin1, orientation);
        for (int count : {cells, cells - 1, 1}) {
          SCOPED_TRACE(testing::Message() << "type " << type << " orientation " << orientation
                                          << " order " << orderType << ", " << count << " pages");
          auto pages = MakePages(l, count);
          CXDGridPlacement placement(orientation, l.page, l.sheet, l.sheetContent, nin1);
          ASSERT_EQ(placement.Place(Borrow(pages)), S_OK);
          ExpectPlacedInCells(nin1, orientation, l, pages);
        }
      }
    }
  }
}

TEST(GridPlacementTest, FourUpOnAnA4Sheet) {
  const CXDSize a4 = {793.6, 1122.4};
  const CXDRect content = {9.6, 9.6, 774.4, 1103.2};
  const CXDNin1Setting nin1 = Nup(kNin1Type4in1, kNin1OrderUpperLeftRows, kOrientationPortrait);
  std::vector<std::unique_ptr<TestPage>> pages;
  for (int i = 0; i < 4; ++i)
    pages.push_back(std::make_unique<TestPage>(a4, content));
  CXDGridPlacement placement(kOrientationPortrait, a4, a4, content, nin1);
  ASSERT_EQ(placement.Place(Borrow(pages)), S_OK);
  const double s =
      std::min((a4.width - 19.2) / (2 * a4.width), (a4.height - 19.2) / (2 * a4.height));
  const CXDRect first = PlacedContent(pages[0].get());
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_DOUBLE_EQ(ScaleOf(pages[k].get()), s);
    const CXDRect placed = PlacedContent(pages[k].get());
    // Cell pitch 387.2 across and 551.6 down; page k in column k mod 2, row k div 2.
    EXPECT_NEAR(placed.x - first.x, (k % 2) * 387.2, 1e-9);
    EXPECT_NEAR(placed.y - first.y, (k / 2) * 551.6, 1e-9);
  }
  EXPECT_NEAR(first.width, 774.4 * s, 1e-9);
}

TEST(GridPlacementTest, TurnedCellsTakeTheMarginsAcross) {
  // A 2in1 sheet: Portrait pages side by side on the turned paper.
  const CXDNin1Setting nin1 = Nup(kNin1Type2in1, kNin1OrderLeftToRight, kOrientationPortrait);
  const Layout l = LayoutOf(nin1, kOrientationPortrait, 24, 24);
  auto pages = MakePages(l, 2);
  CXDGridPlacement placement(kOrientationPortrait, l.page, l.sheet, l.sheetContent, nin1);
  ASSERT_EQ(placement.Place(Borrow(pages)), S_OK);
  const double s = std::min((1056.0 - 48) / (2 * 816), (816.0 - 48) / 1056);
  const CXDRect placed = PlacedContent(pages[1].get());
  // The scaled width is the sheet's content height, the scaled height its width.
  EXPECT_NEAR(placed.width, l.sheetContent.height * s, 1e-9);
  EXPECT_NEAR(placed.height, l.sheetContent.width * s, 1e-9);
  EXPECT_GT(placed.x, l.sheetContent.x + l.sheetContent.width / 2);
}

TEST(GridPlacementTest, ListsThatDoNotFitMoveNothing) {
  const CXDNin1Setting nin1 = Nup(kNin1Type4in1, kNin1OrderUpperLeftRows, kOrientationPortrait);
  const Layout l = LayoutOf(nin1, kOrientationPortrait, 24, 24);
  CXDGridPlacement placement(kOrientationPortrait, l.page, l.sheet, l.sheetContent, nin1);
  EXPECT_EQ(placement.Place({}), E_FAIL);

  // An order the grid cannot follow gives no cells.
  CXDNin1Setting unordered = nin1;
  unordered.orderType = kNin1OrderBottomToTop;
  auto pages = MakePages(l, 2);
  CXDGridPlacement wrong(kOrientationPortrait, l.page, l.sheet, l.sheetContent, unordered);
  EXPECT_EQ(wrong.Place(Borrow(pages)), E_FAIL);
  CXDNin1Setting off = nin1;
  off.enabled = 0;
  CXDGridPlacement none(kOrientationPortrait, l.page, l.sheet, l.sheetContent, off);
  EXPECT_EQ(none.Place(Borrow(pages)), E_FAIL);
  for (const auto& page : pages) {
    CXDMatrix m;
    page->GetMatrix(&m);
    EXPECT_TRUE(m.IsIdentity());
  }
}

TEST(GridPlacementTest, TheFirstFailingPageEndsThePlacement) {
  const CXDNin1Setting nin1 = Nup(kNin1Type4in1, kNin1OrderUpperLeftRows, kOrientationPortrait);
  const Layout l = LayoutOf(nin1, kOrientationPortrait, 24, 24);
  // Cells are walked column by column: pages 1, 3, 2, 4. Page 3 fails.
  std::vector<std::unique_ptr<TestPage>> pages = MakePages(l, 2);
  pages.push_back(std::make_unique<UnscalablePage>(l.page, l.content));
  pages.push_back(std::make_unique<TestPage>(l.page, l.content));
  CXDGridPlacement placement(kOrientationPortrait, l.page, l.sheet, l.sheetContent, nin1);
  EXPECT_EQ(placement.Place(Borrow(pages)), E_FAIL);
  const bool moved[] = {true, false, false, false};
  for (size_t k = 0; k < pages.size(); ++k) {
    CXDMatrix m;
    pages[k]->GetMatrix(&m);
    EXPECT_EQ(!m.IsIdentity(), moved[k]) << "page " << k + 1;
  }
}

}  // namespace
