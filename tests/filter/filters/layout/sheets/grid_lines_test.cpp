/*
 * Checks the lines drawn around grid cells by reading the Path markup back into grid coordinates
 * and comparing segments. DataOf cuts the Data value out of the markup, and SegmentsOf scans it
 * and divides by the cell size. The results are multisets, so an edge drawn twice does not equal
 * the same edge drawn once. Two further tests pin the exact text and the handling of empty grids
 * and bad arguments.
 */
#include "xps/filter/filters/layout/sheets/grid_lines.h"

#include <cstdio>
#include <set>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "xps/filter/framework/exception.h"

namespace {

// A segment in grid coordinates, its smaller end first.
using Segment = std::tuple<double, double, double, double>;

// Cuts each UTF-16 unit down to one char, which keeps the text only while the markup is plain
// ASCII.
std::string Narrow(const CXDWideString& text) {
  const std::u16string wide(text.GetBuffer());
  return std::string(wide.begin(), wide.end());
}

// The Data attribute's value of a grid's Path markup.
std::string DataOf(const CXDGridLines& grid) {
  CXDWideString markup;
  EXPECT_EQ(grid.GetPathMarkup(&markup), S_OK);
  const std::string text = Narrow(markup);
  const std::string open = "Data=\"";
  // The value ends at the last quote of the markup, so Data has to stay the last attribute of the
  // Path.
  const size_t start = text.find(open) + open.size();
  return text.substr(start, text.rfind('"') - start);
}

// The segments of "M x,y L x,y " pieces, mapped back to grid points of a grid at the
// origin with cells of 100 x 50.
std::multiset<Segment> SegmentsOf(const CXDGridLines& grid) {
  std::multiset<Segment> out;
  std::string data = DataOf(grid);
  double xa, ya, xb, yb;
  int used = 0;
  const char* p = data.c_str();
  // The %n is not counted in the result, so 4 means a full match; it stores the length read,
  // trailing blank included, which moves p to the next piece.
  while (std::sscanf(p, "M %lf,%lf L %lf,%lf %n", &xa, &ya, &xb, &yb, &used) == 4) {
    Segment s = {xa / 100, ya / 50, xb / 100, yb / 50};
    // Lines may be drawn in either direction; putting the smaller end first makes both directions
    // compare equal, as CellEdges expects.
    if (std::make_pair(xb, yb) < std::make_pair(xa, ya))
      s = {xb / 100, yb / 50, xa / 100, ya / 50};
    out.insert(s);
    p += used;
  }
  EXPECT_EQ(*p, '\0') << "unread data: " << p;
  return out;
}

std::multiset<Segment> CellEdges(double c, double r) {
  return {{c, r, c + 1, r}, {c + 1, r, c + 1, r + 1}, {c, r + 1, c + 1, r + 1}, {c, r, c, r + 1}};
}

std::multiset<Segment> AllEdges(int columns, int rows) {
  // The set merges edges shared by neighbours: a 2x2 grid yields 16 cell edges but 12 different
  // ones.
  std::set<Segment> edges;
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r) {
      for (const Segment& s : CellEdges(c, r))
        edges.insert(s);
    }
  }
  return {edges.begin(), edges.end()};
}

struct Cell {
  // Nonzero draws all four edges of the cell; 0 draws just those it shares with a neighbouring
  // cell.
  int frame;
  int column;
  int row;
};

TEST(GridLinesTest, SharedEdgesOnceAndTheOutlineOnlyAlongFrames) {
  const struct {
    const char* label;
    int columns;
    int rows;
    std::vector<Cell> cells;
    std::multiset<Segment> expected;
  } cases[] = {
      {"2x2 lines: the inner edges only",
       2,
       2,
       {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}},
       {{1, 0, 1, 1}, {1, 1, 1, 2}, {0, 1, 1, 1}, {1, 1, 2, 1}}},
      {"2x2 frames: every edge once",
       2,
       2,
       {{1, 0, 0}, {1, 1, 0}, {1, 0, 1}, {1, 1, 1}},
       AllEdges(2, 2)},
      {"4x4 frames", 4, 4, {}, AllEdges(4, 4)},
      {"3x3 frame of the centre cell", 3, 3, {{1, 1, 1}}, CellEdges(1, 1)},
      {"3x2 line of the first cell: its inner edges",
       3,
       2,
       {{0, 0, 0}},
       {{1, 0, 1, 1}, {0, 1, 1, 1}}},
      {"a line cell and a frame cell side by side",
       2,
       1,
       {{0, 0, 0}, {1, 1, 0}},
       {{1, 0, 1, 1}, {1, 0, 2, 0}, {2, 0, 2, 1}, {1, 1, 2, 1}}},
      {"a cell added twice adds nothing more", 1, 1, {{1, 0, 0}, {1, 0, 0}}, CellEdges(0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    CXDGridLines grid({0, 0, 100.0 * c.columns, 50.0 * c.rows}, c.columns, c.rows);
    std::vector<Cell> cells = c.cells;
    // An empty list stands for a frame around every cell, as in the 4x4 case.
    if (cells.empty()) {
      for (int column = 0; column < c.columns; ++column) {
        for (int row = 0; row < c.rows; ++row)
          cells.push_back({1, column, row});
      }
    }
    for (const Cell& cell : cells)
      ASSERT_EQ(grid.AddCell(cell.frame, cell.column, cell.row), S_OK);
    EXPECT_EQ(SegmentsOf(grid), c.expected);
  }
}

// Two columns in a width of 200 put the inner line at x = 10 + 100 = 110, running from y = 20 to
// 120. The fragment closes a start tag left open before it and leaves its own last bracket to the
// text that follows.
TEST(GridLinesTest, MarkupIsASheetFragmentInTheGridsPlace) {
  CXDGridLines grid({10, 20, 200, 100}, 2, 1);
  ASSERT_EQ(grid.AddCell(0, 0, 0), S_OK);
  CXDWideString markup;
  ASSERT_EQ(grid.GetPathMarkup(&markup), S_OK);
  EXPECT_EQ(Narrow(markup),
            "><Path Stroke=\"#000000\" StrokeThickness=\"0.320000\" "
            "Data=\"M 110.000000,20.000000 L 110.000000,120.000000 \"/");

  CXDGridLines frame({10, 20, 200, 100}, 2, 1);
  ASSERT_EQ(frame.AddCell(1, 1, 0), S_OK);
  // In the walking direction: top, right, bottom, left.
  EXPECT_EQ(DataOf(frame),
            "M 110.000000,20.000000 L 210.000000,20.000000 "
            "M 210.000000,20.000000 L 210.000000,120.000000 "
            "M 210.000000,120.000000 L 110.000000,120.000000 "
            "M 110.000000,120.000000 L 110.000000,20.000000 ");
}

TEST(GridLinesTest, EmptyGridsAndBadArguments) {
  CXDGridLines grid({0, 0, 100, 100}, 2, 2);
  // Without cells the markup is still produced, with an empty Data value.
  EXPECT_EQ(DataOf(grid), "");
  EXPECT_EQ(grid.GetPathMarkup(nullptr), E_POINTER);
  EXPECT_THROW(CXDGridLines({0, 0, 100, 100}, 0, 2), CXDException);
  EXPECT_THROW(CXDGridLines({0, 0, 100, 100}, 2, -1), CXDException);
}

}  // namespace
