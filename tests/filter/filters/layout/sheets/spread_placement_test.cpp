#include "xps/filter/filters/layout/sheets/spread_placement.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "tests/filter/filters/layout/support/sheet_fixture.h"
#include "xps/filter/filters/layout/settings/layout_options.h"
#include "xps/filter/framework/exception.h"

using layout_test::Contains;
using layout_test::Nin1;
using layout_test::PlacedContent;
using layout_test::TestPage;
using layout_test::UnscalablePage;
using Gutter = CXDSpreadPlacement::CellGutter;

namespace {

constexpr double kMargin = 24;
constexpr double kTolerance = 1e-9;

// A booklet spread of Letter pages: side by side on a Landscape sheet (grid orientation
// Portrait), or one above the other on a Portrait sheet of two Landscape pages.
struct Spread {
  CXDSize page;
  CXDRect pageContent;
  CXDSize sheet;
  CXDRect content;
  int32_t orientation;
  bool sideBySide;
};

Spread SideBySide() {
  return {{816, 1056},          {kMargin, kMargin, 768, 1008},
          {1056, 816},          {kMargin, kMargin, 1008, 768},
          kOrientationPortrait, true};
}

Spread Stacked() {
  return {{1056, 816},           {kMargin, kMargin, 1008, 768},
          {816, 1056},           {kMargin, kMargin, 768, 1008},
          kOrientationLandscape, false};
}

struct Placed {
  std::unique_ptr<CXDSpreadPlacement> placement;
  std::vector<std::unique_ptr<TestPage>> pages;
  CXDRect operator[](size_t k) const { return PlacedContent(pages[k].get()); }
};

Placed Place(const Spread& s, int32_t orderType, Gutter first, Gutter second, int count = 2) {
  Placed p;
  p.placement = std::make_unique<CXDSpreadPlacement>(s.orientation, s.page, s.sheet, s.content,
                                                     Nin1(kNin1Type2in1, orderType));
  p.placement->SetCellGutter(0, first);
  p.placement->SetCellGutter(1, second);
  std::vector<CXDPage*> borrowed;
  for (int i = 0; i < count; ++i) {
    p.pages.push_back(std::make_unique<TestPage>(s.page, s.pageContent));
    borrowed.push_back(p.pages.back().get());
  }
  EXPECT_EQ(p.placement->Place(borrowed), S_OK);
  return p;
}

// The half of the printable area on either side of the fold.
CXDRect Half(const Spread& s, bool first) {
  const CXDRect& r = s.content;
  if (s.sideBySide)
    return {first ? r.x : r.x + r.width / 2, r.y, r.width / 2, r.height};
  return {r.x, first ? r.y : r.y + r.height / 2, r.width, r.height / 2};
}

double Centre(const CXDRect& r, bool across) {
  return across ? r.x + r.width / 2 : r.y + r.height / 2;
}

TEST(SpreadPlacementTest, EachBindingOrderFillsItsCells) {
  const struct {
    const char* label;
    Spread spread;
    int32_t orderType;
    bool firstPageInFirstCell;
  } cases[] = {
      {"left to right", SideBySide(), kNin1OrderLeftToRight, true},
      {"right to left", SideBySide(), kNin1OrderRightToLeft, false},
      {"top to bottom", Stacked(), kNin1OrderTopToBottom, true},
      {"bottom to top", Stacked(), kNin1OrderBottomToTop, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const Placed p = Place(c.spread, c.orderType, {}, {});
    for (size_t k = 0; k < 2; ++k) {
      const bool inFirst = (k == 0) == c.firstPageInFirstCell;
      const CXDRect half = Half(c.spread, inFirst);
      EXPECT_TRUE(Contains(half, p[k])) << "page " << k;
      EXPECT_NEAR(Centre(p[k], true), Centre(half, true), kTolerance);
      EXPECT_NEAR(Centre(p[k], false), Centre(half, false), kTolerance);
      EXPECT_NEAR(p[k].width / p[k].height,
                  c.spread.pageContent.width / c.spread.pageContent.height, kTolerance);
    }
    // One page alone takes its own cell.
    const Placed one = Place(c.spread, c.orderType, {}, {}, 1);
    EXPECT_TRUE(Contains(Half(c.spread, c.firstPageInFirstCell), one[0]));
  }
}

TEST(SpreadPlacementTest, AnAutomaticGutterShrinksThePagesBesideTheFold) {
  // Worked by hand for both spreads: the sheet less the wider margin on every side is
  // 1008 by 768 (stacked: 768 by 1008), so each half is 504 along the axis across the fold
  // and a gutter of 20 leaves 484 of it. A page's printable part is 768 along that axis
  // and 1008 across it (its size 816 by 1056 the same way), so the scale is the smaller
  // of 484 / 816 and 768 / 1056, that is 484 / 816 (504 / 816 without the gutter). The
  // first page is centred in its cell at 24 + 484 / 2 = 266, the second beyond the fold
  // and the gutter at 24 + 504 + 20 + 484 / 2 = 790; both at 24 + 768 / 2 = 408 along
  // the fold.
  constexpr double kScale = 484.0 / 816;
  for (const Spread& s : {SideBySide(), Stacked()}) {
    SCOPED_TRACE(s.sideBySide ? "side by side" : "stacked");
    const Placed plain =
        Place(s, s.sideBySide ? kNin1OrderLeftToRight : kNin1OrderTopToBottom, {}, {});
    const Placed gutter =
        Place(s, s.sideBySide ? kNin1OrderLeftToRight : kNin1OrderTopToBottom, {20, 1}, {20, 1});
    double plainScale = 0.0;
    double gutterScale = 0.0;
    ASSERT_EQ(plain.placement->GetCellScale(0, &plainScale, 0), S_OK);
    ASSERT_EQ(gutter.placement->GetCellScale(0, &gutterScale, 0), S_OK);
    EXPECT_LT(gutterScale, plainScale);
    EXPECT_NEAR(plainScale, 504.0 / 816, kTolerance);
    EXPECT_NEAR(gutterScale, kScale, kTolerance);
    const CXDSize area = gutter.placement->GetCellArea(0, {kMargin, kMargin}, 0);
    const CXDSize whole = gutter.placement->GetCellArea(0, {kMargin, kMargin}, 1);
    EXPECT_DOUBLE_EQ((s.sideBySide ? whole.width - area.width : whole.height - area.height), 20);
    EXPECT_DOUBLE_EQ(s.sideBySide ? area.width : area.height, 484);
    // Both pages keep clear of the fold by the gutter, centred in what is left.
    const CXDRect& r = s.content;
    const double fold = s.sideBySide ? r.x + r.width / 2 : r.y + r.height / 2;
    const CXDRect first = gutter[0];
    const CXDRect second = gutter[1];
    if (s.sideBySide) {
      EXPECT_LE(first.x + first.width, fold - 20 + kTolerance);
      EXPECT_GE(second.x, fold + 20 - kTolerance);
      EXPECT_NEAR(Centre(second, true), 790, kTolerance);
      EXPECT_NEAR(Centre(first, true), 266, kTolerance);
    } else {
      EXPECT_LE(first.y + first.height, fold - 20 + kTolerance);
      EXPECT_GE(second.y, fold + 20 - kTolerance);
      EXPECT_NEAR(Centre(second, false), 790, kTolerance);
      EXPECT_NEAR(Centre(first, false), 266, kTolerance);
    }
    for (const CXDRect& page : {first, second}) {
      EXPECT_NEAR(Centre(page, !s.sideBySide), 408, kTolerance);
      EXPECT_NEAR(s.sideBySide ? page.width : page.height, 768 * kScale, kTolerance);
      EXPECT_NEAR(s.sideBySide ? page.height : page.width, 1008 * kScale, kTolerance);
    }
  }
}

TEST(SpreadPlacementTest, AParallelGutterMovesThePagesApartAtTheirScale) {
  for (const Spread& s : {SideBySide(), Stacked()}) {
    SCOPED_TRACE(s.sideBySide ? "side by side" : "stacked");
    const int32_t order = s.sideBySide ? kNin1OrderRightToLeft : kNin1OrderBottomToTop;
    const Placed plain = Place(s, order, {}, {});
    const Placed moved = Place(s, order, {20, 0}, {20, 0});
    // Page 0 is in the second cell (moved away from the fold), page 1 in the first.
    const double along = s.sideBySide ? 1 : 0;
    const double down = 1 - along;
    EXPECT_NEAR(moved[0].x - plain[0].x, 20 * along, kTolerance);
    EXPECT_NEAR(moved[0].y - plain[0].y, 20 * down, kTolerance);
    EXPECT_NEAR(moved[1].x - plain[1].x, -20 * along, kTolerance);
    EXPECT_NEAR(moved[1].y - plain[1].y, -20 * down, kTolerance);
    EXPECT_NEAR(moved[0].width, plain[0].width, kTolerance) << "the scale stays";
    // By hand: the halves are 504 along the axis across the fold, the scale 504 / 816, so
    // the plain pages are centred at 24 + 252 = 276 and 24 + 504 + 252 = 780; the gutter
    // moves them to 256 and 800.
    EXPECT_NEAR(Centre(moved[0], s.sideBySide), 800, kTolerance);
    EXPECT_NEAR(Centre(moved[1], s.sideBySide), 256, kTolerance);
    EXPECT_NEAR(s.sideBySide ? moved[0].width : moved[0].height, 768 * 504.0 / 816, kTolerance);
  }
}

TEST(SpreadPlacementTest, FramesEncloseThePagesOfTheirCells) {
  for (const Spread& s : {SideBySide(), Stacked()}) {
    for (bool autoFit : {true, false}) {
      for (int32_t order : {kNin1OrderLeftToRight, kNin1OrderRightToLeft, kNin1OrderTopToBottom,
                            kNin1OrderBottomToTop}) {
        if (s.sideBySide != (order == kNin1OrderLeftToRight || order == kNin1OrderRightToLeft))
          continue;
        SCOPED_TRACE(testing::Message() << (s.sideBySide ? "side by side" : "stacked") << " auto "
                                        << autoFit << " order " << order);
        const Placed p = Place(s, order, {16, autoFit}, {16, autoFit});
        for (int k = 0; k < 2; ++k) {
          CXDRect frame;
          ASSERT_EQ(p.placement->GetFrameRect(k, 0, &frame), S_OK);
          EXPECT_TRUE(Contains(frame, p[static_cast<size_t>(k)], 1e-6))
              << "page " << k << " at " << p[static_cast<size_t>(k)].x << ","
              << p[static_cast<size_t>(k)].y << " frame " << frame.x << "," << frame.y << " "
              << frame.width << "x" << frame.height;
          // The frame stays on its page's side of the fold.
          const bool firstCell =
              (k == 0) == (order == kNin1OrderLeftToRight || order == kNin1OrderTopToBottom);
          const double fold = Centre(s.content, s.sideBySide);
          const double middle = Centre(frame, s.sideBySide);
          EXPECT_EQ(middle < fold, firstCell);
        }
      }
    }
  }
}

TEST(SpreadPlacementTest, CellIndexesAndAreas) {
  const Spread s = SideBySide();
  CXDSpreadPlacement placement(s.orientation, s.page, s.sheet, s.content,
                               Nin1(kNin1Type2in1, kNin1OrderLeftToRight));
  EXPECT_EQ(placement.CheckCellIndex(0), S_OK);
  EXPECT_EQ(placement.CheckCellIndex(1), S_OK);
  EXPECT_EQ(placement.CheckCellIndex(2), E_INVALIDARG);
  EXPECT_EQ(placement.CheckCellIndex(-1), E_INVALIDARG);
  EXPECT_EQ(placement.SetCellGutter(5, {30, 1}), S_OK);
  // The whole area less the wider margin, for an index that is no cell.
  const CXDSize whole = placement.GetCellArea(2, {10, 24}, 0);
  EXPECT_DOUBLE_EQ(whole.width, 1056 - 48);
  EXPECT_DOUBLE_EQ(whole.height, 816 - 48);
  const CXDSize half = placement.GetCellArea(0, {24, 10}, 0);
  EXPECT_DOUBLE_EQ(half.width, 504);
  EXPECT_DOUBLE_EQ(half.height, 768);
  // A gutter wider than the half is not taken out of it.
  placement.SetCellGutter(1, {600, 1});
  EXPECT_DOUBLE_EQ(placement.GetCellArea(1, {24, 24}, 0).width, 504);
  placement.SetCellGutter(1, {100, 1});
  EXPECT_DOUBLE_EQ(placement.GetCellArea(1, {24, 24}, 0).width, 404);
  EXPECT_DOUBLE_EQ(placement.GetCellArea(1, {24, 24}, 1).width, 504);
  double scale = 0.0;
  EXPECT_EQ(placement.GetCellScale(0, nullptr, 0), E_POINTER);
  EXPECT_EQ(placement.GetCellScale(2, &scale, 0), E_INVALIDARG);
  ASSERT_EQ(placement.GetCellScale(0, &scale, 0), S_OK);
  EXPECT_DOUBLE_EQ(scale, std::min(504.0 / 816, 768.0 / 1056));

  CXDRect frame = {1, 2, 3, 4};
  EXPECT_EQ(placement.GetFrameRect(2, 0, &frame), S_OK);
  EXPECT_EQ(frame.x, 1);
  EXPECT_EQ(placement.GetFrameRect(0, 7, &frame), S_OK);
  EXPECT_EQ(frame.x, 1) << "an unknown resolution leaves the frame alone";
  EXPECT_EQ(placement.GetFrameRect(0, 0, nullptr), S_OK);
}

TEST(SpreadPlacementTest, OnlyTwoCellGridsAndListsOfOneOrTwoPages) {
  const Spread s = SideBySide();
  CXDNin1Setting four = Nin1(kNin1Type2in1, kNin1OrderUpperLeftRows);
  four.type = kNin1Type4in1;
  EXPECT_THROW(CXDSpreadPlacement(s.orientation, s.page, s.sheet, s.content, four), CXDException);
  CXDNin1Setting off = Nin1(kNin1Type2in1, kNin1OrderLeftToRight);
  off.enabled = 0;
  EXPECT_THROW(CXDSpreadPlacement(s.orientation, s.page, s.sheet, s.content, off), CXDException);

  CXDSpreadPlacement placement(s.orientation, s.page, s.sheet, s.content,
                               Nin1(kNin1Type2in1, kNin1OrderLeftToRight));
  TestPage a(s.page, s.pageContent), b(s.page, s.pageContent), c(s.page, s.pageContent);
  EXPECT_EQ(placement.Place({}), E_FAIL);
  EXPECT_EQ(placement.Place({&a, &b, &c}), E_FAIL);
  CXDMatrix m;
  a.GetMatrix(&m);
  EXPECT_TRUE(m.IsIdentity());

  UnscalablePage broken(s.page, s.pageContent);
  EXPECT_EQ(placement.Place({&broken, &b}), E_FAIL);
  b.GetMatrix(&m);
  EXPECT_TRUE(m.IsIdentity()) << "the second cell is not reached";
}

}  // namespace
