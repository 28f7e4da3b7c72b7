/*
 * Tests the rectangle helpers: intersecting, the test for an empty area, inflating, and shrinking
 * by the printer margin. A rectangle is a corner with a width and a height, and the helpers change
 * the rectangle they are given through a pointer. Whether two rectangles overlap is told by the
 * return value, since the output is written either way.
 */
#include "xps/filter/filters/layout/geometry/rect.h"

#include <cfloat>

#include <gtest/gtest.h>

namespace {

void ExpectRect(const CXDRect& r, double x, double y, double w, double h) {
  EXPECT_DOUBLE_EQ(r.x, x);
  EXPECT_DOUBLE_EQ(r.y, y);
  EXPECT_DOUBLE_EQ(r.width, w);
  EXPECT_DOUBLE_EQ(r.height, h);
}

TEST(RectTest, IntersectsIntoEitherInput) {
  const CXDRect a = {10, 20, 100, 50};
  const CXDRect b = {60, 0, 100, 40};
  CXDRect out;
  // x runs from max(10, 60) = 60 to min(110, 160) = 110, and y from max(20, 0) = 20 to min(70, 40)
  // = 40.
  EXPECT_TRUE(IntersectRect(&out, a, b));
  ExpectRect(out, 60, 20, 50, 20);

  CXDRect first = a;
  // The output may be either input or both, so the result must not be stored before the inputs
  // have been read.
  EXPECT_TRUE(IntersectRect(&first, first, b));
  ExpectRect(first, 60, 20, 50, 20);

  CXDRect second = b;
  EXPECT_TRUE(IntersectRect(&second, a, second));
  ExpectRect(second, 60, 20, 50, 20);

  CXDRect both = a;
  EXPECT_TRUE(IntersectRect(&both, both, both));
  ExpectRect(both, 10, 20, 100, 50);

  EXPECT_FALSE(IntersectRect(nullptr, a, b));
}

TEST(RectTest, RectanglesThatTouchOrLieApartHaveNoOverlap) {
  const struct {
    const char* label;
    CXDRect a, b;
    double width, height;
  } cases[] = {
      {"touch along a vertical edge", {0, 0, 10, 10}, {10, 0, 10, 10}, 0, 10},
      {"touch along a horizontal edge", {0, 0, 10, 10}, {0, 10, 10, 10}, 10, 0},
      {"apart side by side", {0, 0, 10, 10}, {15, 0, 10, 10}, -5, 10},
      {"apart one above the other", {0, 0, 10, 10}, {0, 30, 10, 10}, 10, -20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    CXDRect out = c.a;
    // The differences are written even without an overlap: side by side, min(10, 25) - max(0, 15)
    // = -5. A caller must look at the result before using the size.
    EXPECT_FALSE(IntersectRect(&out, out, c.b));
    EXPECT_DOUBLE_EQ(out.width, c.width);
    EXPECT_DOUBLE_EQ(out.height, c.height);
  }
}

TEST(RectTest, EmptyAreasAreThoseNoLargerThanTheEpsilon) {
  EXPECT_TRUE(IsEmptyArea(0, 10));
  EXPECT_TRUE(IsEmptyArea(10, 0));
  EXPECT_TRUE(IsEmptyArea(-1, 10));
  EXPECT_TRUE(IsEmptyArea(DBL_EPSILON, 10));
  // Each side is compared by itself; the product of these two would be far below the epsilon.
  EXPECT_FALSE(IsEmptyArea(2 * DBL_EPSILON, 2 * DBL_EPSILON));
  EXPECT_FALSE(IsEmptyArea(1, 1));
}

TEST(RectTest, InflatesAndShrinksByThePrinterMargin) {
  CXDRect r = {10, 20, 100, 50};
  // A negative amount shrinks: y moves in by 2 and the height loses 2 at both ends, 50 - 4 = 46.
  InflateRect(&r, 5, -2);
  ExpectRect(r, 5, 22, 110, 46);

  // Two device dots at 600 and at 1200 dots per inch.
  CXDRect at600 = {10, 20, 100, 50};
  EXPECT_EQ(ShrinkByPrinterMargin(&at600, 0), S_OK);
  // In units of 1/96 inch, two dots at 600 are 2*96/600 = 0.32, taken off each side: 100 - 0.64 =
  // 99.36.
  ExpectRect(at600, 10.32, 20.32, 99.36, 49.36);
  CXDRect at1200 = {10, 20, 100, 50};
  EXPECT_EQ(ShrinkByPrinterMargin(&at1200, 1), S_OK);
  ExpectRect(at1200, 10.16, 20.16, 99.68, 49.68);

  CXDRect unknown = {10, 20, 100, 50};
  // An unknown resolution index is refused and the rectangle keeps its values.
  EXPECT_EQ(ShrinkByPrinterMargin(&unknown, 2), E_INVALIDARG);
  ExpectRect(unknown, 10, 20, 100, 50);
  EXPECT_EQ(ShrinkByPrinterMargin(nullptr, 0), E_POINTER);
}

}  // namespace
