/*
 * Checks the arithmetic of N-up grids: their columns and rows, the orientation of their cells, the
 * page orders they accept and the page number each cell receives. The orders are compared with a
 * second, independent model: WalkOf turns an order type into a start corner and a direction, and
 * WalkCells lists the cells in that sequence. AdjustOrderType has to run before PageOrder whenever
 * the order type may not suit the grid, because PageOrder answers an unsuitable one with an empty
 * list. Fixed tables cover the adjustment itself and a few orders written out by hand.
 */
#include "xps/filter/filters/layout/sheets/nup_grid.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/filter/filters/layout/support/sheet_fixture.h"
#include "xps/filter/filters/layout/settings/layout_options.h"

using layout_test::Nin1;

namespace {

constexpr int32_t kNupTypes[] = {kNin1Type2in1, kNin1Type4in1, kNin1Type6in1, kNin1Type9in1,
                                 kNin1Type16in1};
constexpr int32_t kOrientations[] = {kOrientationPortrait, kOrientationLandscape};

// How a page order walks the grid, told apart from the code under test: the corner page
// 1 sits in, and whether the next page is the neighbour along the row or down the column.
struct Walk {
  // Page 1 starts in the last column, and the columns are then taken from right to left.
  bool fromRight;
  bool fromBottom;
  // True when the next page lies below or above the last one, false when it lies beside it.
  bool downColumns;
};

// The orders made for a single line of cells share a walk with a corner order, so one model serves
// the two-page sheets and the larger grids.
Walk WalkOf(int32_t orderType) {
  switch (orderType) {
    case kNin1OrderLeftToRight:
    case kNin1OrderUpperLeftRows:
      return {false, false, false};
    case kNin1OrderRightToLeft:
    case kNin1OrderUpperRightRows:
      return {true, false, false};
    case kNin1OrderTopToBottom:
    case kNin1OrderUpperLeftColumns:
      return {false, false, true};
    case kNin1OrderBottomToTop:
      return {false, true, true};
    case kNin1OrderUpperRightColumns:
      return {true, false, true};
  }
  // An unknown order is recorded as a failure, and the plain walk from the upper left is returned
  // so that the caller can go on.
  ADD_FAILURE() << "no walk for order " << orderType;
  return {};
}

// The cells (column, row) in the order the pages fill them: from the walk's corner along
// its line, then on to the next line, back at the line's start.
std::vector<std::pair<int, int>> WalkCells(const Walk& walk, int columns, int rows) {
  std::vector<std::pair<int, int>> cells;
  // With 3 columns and 2 rows, walking down gives 3 lines of 2 cells, and walking across gives 2
  // lines of 3.
  const int lines = walk.downColumns ? columns : rows;
  const int length = walk.downColumns ? rows : columns;
  for (int line = 0; line < lines; ++line) {
    for (int step = 0; step < length; ++step) {
      int column = walk.downColumns ? line : step;
      int row = walk.downColumns ? step : line;
      // Mirroring changes where a step lands, not the sequence of steps. On 2 columns and 3 rows,
      // from the right and down the columns, the walk is (1,0), (1,1), (1,2), (0,0), (0,1), (0,2).
      if (walk.fromRight)
        column = columns - 1 - column;
      if (walk.fromBottom)
        row = rows - 1 - row;
      cells.push_back({column, row});
    }
  }
  return cells;
}

// The orientation swaps columns and rows for 2in1 and 6in1 and leaves the square grids alone.
// Poster, booklet and unknown types have no grid, which shows as zero columns and zero rows and
// not as an error.
TEST(NupGridTest, ColumnsAndRowsOfEachType) {
  const struct {
    int32_t type;
    int portraitColumns, portraitRows, landscapeColumns, landscapeRows;
  } cases[] = {
      {kNin1Type2in1, 2, 1, 1, 2},
      {kNin1Type4in1, 2, 2, 2, 2},
      {kNin1Type6in1, 3, 2, 2, 3},
      {kNin1Type9in1, 3, 3, 3, 3},
      {kNin1Type16in1, 4, 4, 4, 4},
      {kNin1TypePoster22, 0, 0, 0, 0},
      {kNin1TypeBooklet, 0, 0, 0, 0},
      {-1, 0, 0, 0, 0},
      {9, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const CXDNin1Setting nin1 = Nin1(c.type, kNin1OrderLeftToRight);
    EXPECT_EQ(NupColumns(nin1, kOrientationPortrait), c.portraitColumns);
    EXPECT_EQ(NupRows(nin1, kOrientationPortrait), c.portraitRows);
    EXPECT_EQ(NupColumns(nin1, kOrientationLandscape), c.landscapeColumns);
    EXPECT_EQ(NupRows(nin1, kOrientationLandscape), c.landscapeRows);
  }
  // A record that is switched off has no grid either, even though its type is a valid one.
  CXDNin1Setting off = Nin1(kNin1Type4in1, kNin1OrderLeftToRight);
  off.enabled = 0;
  EXPECT_EQ(NupColumns(off, kOrientationPortrait), 0);
  EXPECT_EQ(NupRows(off, kOrientationPortrait), 0);
  // The vector starts with a stale entry to show that PageOrder clears it when there are no cells,
  // and still reports success.
  std::vector<int32_t> order = {7};
  EXPECT_EQ(PageOrder(off, kOrientationPortrait, &order), S_OK);
  EXPECT_TRUE(order.empty());
}

TEST(NupGridTest, TurnedCellsTakeTheOtherOrientation) {
  for (int32_t type : kNupTypes) {
    const CXDNin1Setting nin1 = Nin1(type, 0);
    // These are the two types whose grids are not square: 2 by 1 and 3 by 2.
    const bool turned = type == kNin1Type2in1 || type == kNin1Type6in1;
    EXPECT_EQ(CellOrientation(nin1, kOrientationPortrait),
              turned ? kOrientationLandscape : kOrientationPortrait);
    EXPECT_EQ(CellOrientation(nin1, kOrientationLandscape),
              turned ? kOrientationPortrait : kOrientationLandscape);
    // Any orientation code but Landscape counts as Portrait.
    EXPECT_EQ(CellOrientation(nin1, 7), turned ? kOrientationLandscape : 7);
  }
  // Switched off, even a type with turned cells gives back the orientation it was handed.
  CXDNin1Setting off = Nin1(kNin1Type2in1, 0);
  off.enabled = 0;
  EXPECT_EQ(CellOrientation(off, kOrientationPortrait), kOrientationPortrait);
}

// On a two-page sheet a straight order along the wrong axis keeps its sense: TopToBottom becomes
// LeftToRight and BottomToTop becomes RightToLeft. Corner orders and unknown codes fall back to
// the forward order, even UpperRightRows, which starts on the right. Larger grids keep a corner
// order and turn the straight ones shown here into UpperLeftRows.
TEST(NupGridTest, OrderTypesAreBroughtIntoTheOrdersOfTheGrid) {
  const struct {
    int32_t type;
    int32_t orientation;
    int32_t before;
    int32_t after;
  } cases[] = {
      // Two columns order across: down becomes across.
      {kNin1Type2in1, kOrientationPortrait, kNin1OrderLeftToRight, kNin1OrderLeftToRight},
      {kNin1Type2in1, kOrientationPortrait, kNin1OrderRightToLeft, kNin1OrderRightToLeft},
      {kNin1Type2in1, kOrientationPortrait, kNin1OrderTopToBottom, kNin1OrderLeftToRight},
      {kNin1Type2in1, kOrientationPortrait, kNin1OrderBottomToTop, kNin1OrderRightToLeft},
      {kNin1Type2in1, kOrientationPortrait, kNin1OrderUpperRightRows, kNin1OrderLeftToRight},
      {kNin1Type2in1, kOrientationPortrait, 42, kNin1OrderLeftToRight},
      // Two rows order down: across becomes down.
      {kNin1Type2in1, kOrientationLandscape, kNin1OrderLeftToRight, kNin1OrderTopToBottom},
      {kNin1Type2in1, kOrientationLandscape, kNin1OrderRightToLeft, kNin1OrderBottomToTop},
      {kNin1Type2in1, kOrientationLandscape, kNin1OrderTopToBottom, kNin1OrderTopToBottom},
      {kNin1Type2in1, kOrientationLandscape, kNin1OrderBottomToTop, kNin1OrderBottomToTop},
      {kNin1Type2in1, kOrientationLandscape, kNin1OrderUpperLeftColumns, kNin1OrderTopToBottom},
      // The larger grids take a corner order.
      {kNin1Type9in1, kOrientationPortrait, kNin1OrderRightToLeft, kNin1OrderUpperLeftRows},
      {kNin1Type4in1, kOrientationLandscape, kNin1OrderBottomToTop, kNin1OrderUpperLeftRows},
      {kNin1Type16in1, kOrientationPortrait, kNin1OrderUpperRightColumns,
       kNin1OrderUpperRightColumns},
      {kNin1Type6in1, kOrientationPortrait, kNin1OrderUpperLeftColumns, kNin1OrderUpperLeftColumns},
      // Other types keep theirs.
      {kNin1TypePoster22, kOrientationPortrait, kNin1OrderRightToLeft, kNin1OrderRightToLeft},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "type " << c.type << " orientation " << c.orientation << " order " << c.before);
    CXDNin1Setting nin1 = Nin1(c.type, c.before);
    AdjustOrderType(&nin1, c.orientation);
    EXPECT_EQ(nin1.orderType, c.after);
    // Adjusting has to be repeatable, since a record that was already adjusted may pass through
    // here again.
    AdjustOrderType(&nin1, c.orientation);
    EXPECT_EQ(nin1.orderType, c.after) << "a second adjustment changes nothing";
  }
  // Nothing is compared here: the call only has to return when it is given no record.
  AdjustOrderType(nullptr, kOrientationPortrait);
}

// For every N-up type, orientation and order type, once adjusted: the order holds every
// page once, page 1 sits in the corner the order starts from, and each next page is the
// neighbour along the order's line, or the start of the next line.
TEST(NupGridTest, EveryOrderIsAWalkOverAllCells) {
  for (int32_t type : kNupTypes) {
    for (int32_t orientation : kOrientations) {
      for (int32_t orderType = 0; orderType <= kNin1OrderUpperRightColumns; ++orderType) {
        // The loop also feeds in orders that do not suit the grid; the adjustment has to make them
        // usable before PageOrder sees them.
        CXDNin1Setting nin1 = Nin1(type, orderType);
        AdjustOrderType(&nin1, orientation);
        SCOPED_TRACE(testing::Message() << "type " << type << " orientation " << orientation
                                        << " order " << orderType << " -> " << nin1.orderType);
        const int columns = NupColumns(nin1, orientation);
        const int rows = NupRows(nin1, orientation);
        std::vector<int32_t> order;
        ASSERT_EQ(PageOrder(nin1, orientation, &order), S_OK);
        // The size has to be right before the loop below indexes the vector, so a mismatch ends
        // the test here.
        ASSERT_EQ(order.size(), static_cast<size_t>(columns * rows));

        std::vector<int32_t> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        std::vector<int32_t> pages(order.size());
        // Comparing the sorted order with 1, 2, ... n finds a missing page as well as a repeated
        // one.
        std::iota(pages.begin(), pages.end(), 1);
        EXPECT_EQ(sorted, pages) << "a permutation of the pages";

        const std::vector<std::pair<int, int>> cells =
            WalkCells(WalkOf(nin1.orderType), columns, rows);
        for (size_t k = 0; k < cells.size(); ++k) {
          const auto [column, row] = cells[k];
          // The order is stored row by row and holds page numbers that count from 1, while k
          // counts from 0.
          EXPECT_EQ(order[row * columns + column], static_cast<int32_t>(k + 1))
              << "page " << k + 1 << " in column " << column << ", row " << row;
        }
      }
    }
  }
}

// The lists read row by row. For 6in1 Portrait by columns from the upper left, pages 1 and 2 fill
// the first column, so the upper row reads 1, 3, 5 and the lower one 2, 4, 6.
TEST(NupGridTest, OrdersOfTheEdgeCases) {
  const struct {
    int32_t type;
    int32_t orientation;
    int32_t orderType;
    std::vector<int32_t> expected;
  } cases[] = {
      {kNin1Type2in1, kOrientationPortrait, kNin1OrderRightToLeft, {2, 1}},
      {kNin1Type2in1, kOrientationLandscape, kNin1OrderBottomToTop, {2, 1}},
      {kNin1Type2in1, kOrientationLandscape, kNin1OrderTopToBottom, {1, 2}},
      {kNin1Type6in1, kOrientationPortrait, kNin1OrderUpperLeftColumns, {1, 3, 5, 2, 4, 6}},
      {kNin1Type4in1, kOrientationPortrait, kNin1OrderUpperRightColumns, {3, 1, 4, 2}},
      {kNin1Type4in1, kOrientationPortrait, kNin1OrderUpperRightRows, {2, 1, 4, 3}},
      {kNin1Type9in1, kOrientationPortrait, kNin1OrderUpperLeftRows, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {kNin1Type6in1, kOrientationLandscape, kNin1OrderUpperRightColumns, {4, 1, 5, 2, 6, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " order " << c.orderType);
    std::vector<int32_t> order;
    // No adjustment comes first, so each order in the table has to be one its grid can follow as
    // it stands.
    ASSERT_EQ(PageOrder(Nin1(c.type, c.orderType), c.orientation, &order), S_OK);
    EXPECT_EQ(order, c.expected);
  }
}

TEST(NupGridTest, OrdersTheGridCannotFollowGiveNoCells) {
  std::vector<int32_t> order = {1, 2};
  // Bottom to top walks a two-page sheet only.
  EXPECT_EQ(PageOrder(Nin1(kNin1Type4in1, kNin1OrderBottomToTop), kOrientationPortrait, &order),
            S_OK);
  EXPECT_TRUE(order.empty());
  // Filled again so that the next check sees the vector being cleared, not the empty result of the
  // call before.
  order = {1};
  EXPECT_EQ(PageOrder(Nin1(kNin1Type4in1, 8), kOrientationPortrait, &order), S_OK);
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(PageOrder(Nin1(kNin1Type4in1, 0), kOrientationPortrait, nullptr), E_POINTER);
}

}  // namespace
