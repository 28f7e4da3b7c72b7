// The white-background detector: white fills, path data read as four points, axis
// rectangles in any corner order, and the tiling of accepted rectangles on one page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xps/filter/filters/formc/white_background_detector.h"

namespace {

using Detector = CXDWhiteBackgroundDetector;

std::u16string RectData(double x, double y, double w, double h) {
  auto n = [](double v) {
    std::string text = std::to_string(v);
    return std::u16string(text.begin(), text.end());
  };
  return u"M " + n(x) + u"," + n(y) + u" L " + n(x + w) + u"," + n(y) + u" L " + n(x + w) + u"," +
         n(y + h) + u" L " + n(x) + u"," + n(y + h) + u" Z";
}

TEST(WhiteBackgroundDetectorTest, WhiteIsPureWhiteInAnyCase) {
  struct Case {
    std::u16string fill;
    int32_t white;
  };
  const Case cases[] = {
      {u"#FFFFFF", 1},   {u"#ffffff", 1},  {u"#FfFfFfFf", 1},          {u"#FFFFFFFE", 0},
      {u"#80FFFFFF", 0}, {u"sc#1,1,1", 0}, {u"{StaticResource W}", 0}, {u"#FFFFFF ", 0},
  };
  for (const Case& c : cases) {
    int32_t white = -1;
    ASSERT_EQ(Detector::IsWhiteFill(c.fill.c_str(), &white), S_OK);
    EXPECT_EQ(white, c.white) << std::string(c.fill.begin(), c.fill.end());
  }
  int32_t white = 0;
  EXPECT_EQ(Detector::IsWhiteFill(u"", &white), E_INVALIDARG);
  EXPECT_EQ(Detector::IsWhiteFill(u"#FFFFFF", nullptr), E_POINTER);
}

TEST(WhiteBackgroundDetectorTest, PathDataGivesFourPoints) {
  using P = Detector::Point;
  struct Case {
    std::u16string data;
    int32_t ok;
    std::vector<P> points;
  };
  const Case cases[] = {
      {u"M 0,0 L 960,0 L 960,540 L 0,540 Z", 1, {{0, 0}, {960, 0}, {960, 540}, {0, 540}}},
      {u"F1 M0,0L960,0 960,540 0,540z", 1, {{0, 0}, {960, 0}, {960, 540}, {0, 540}}},
      {u"m 9.6e2,0 l 0,0", 1, {{960, 0}, {0, 0}, {0, 0}, {0, 0}}},
      // Seven numbers: three points, the seventh dropped, the fourth point stays (0, 0).
      {u"M 1,2 L 3,4 L 5,6 L 7", 1, {{1, 2}, {3, 4}, {5, 6}, {0, 0}}},
      {u"M 0,0 L 1,0 L 1,1 L 0,1 L 0,0", 0, {}},
      {u"M 0,0 L 1,0 L 1,1 L 0,1 L 0", 0, {}},
      {u"M 1e999,0 L 1,0 L 1,1 L 0,1", 0, {}},
      {u"   ", 1, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.data.begin(), c.data.end()));
    P points[4];
    int32_t ok = -1;
    ASSERT_EQ(Detector::ParsePathPoints(c.data.c_str(), &ok, points), S_OK);
    EXPECT_EQ(ok, c.ok);
    for (size_t i = 0; i < c.points.size(); ++i) {
      EXPECT_EQ(points[i].x, c.points[i].x) << i;
      EXPECT_EQ(points[i].y, c.points[i].y) << i;
    }
  }
  P points[4];
  int32_t ok = 0;
  EXPECT_EQ(Detector::ParsePathPoints(u"", &ok, points), E_INVALIDARG);
  EXPECT_EQ(Detector::ParsePathPoints(u"M 0,0", nullptr, points), E_POINTER);
}

TEST(WhiteBackgroundDetectorTest, AxisRectanglesInEveryCornerOrder) {
  using P = Detector::Point;
  const P a{0, 0}, b{960, 0}, c{960, 540}, d{0, 540};
  const std::vector<std::vector<P>> rectangles = {
      {a, b, c, d}, {b, c, d, a}, {c, d, a, b}, {d, a, b, c},
      {a, d, c, b}, {d, c, b, a}, {c, b, a, d}, {b, a, d, c},
  };
  for (const auto& points : rectangles) {
    int32_t out = 0;
    Detector::Rect rect;
    ASSERT_EQ(Detector::IsAxisRectangle(points.data(), &out, &rect), S_OK);
    EXPECT_EQ(out, 1);
    EXPECT_EQ(rect.x, 0);
    EXPECT_EQ(rect.y, 0);
    EXPECT_EQ(rect.width, 960);
    EXPECT_EQ(rect.height, 540);
  }
  const std::vector<std::vector<P>> others = {
      {{0, 0}, {960, 0}, {1000, 540}, {40, 540}},  // a parallelogram
      {a, c, b, d},                                // the corners crossed
      {a, b, c, {0, 500}},
  };
  for (const auto& points : others) {
    int32_t out = 1;
    Detector::Rect rect;
    ASSERT_EQ(Detector::IsAxisRectangle(points.data(), &out, &rect), S_OK);
    EXPECT_EQ(out, 0);
  }
  int32_t out = 0;
  EXPECT_EQ(Detector::IsAxisRectangle(nullptr, &out, nullptr), E_INVALIDARG);
}

// Rectangles offered to one detector in order, each with the answer it must get.
struct Offer {
  Detector::Rect rect;
  int32_t accepted;
};

TEST(WhiteBackgroundDetectorTest, AcceptsRectanglesThatTileThePage) {
  const std::vector<std::vector<Offer>> pages = {
      {{{0, 0, 960, 540}, 1}},
      // A column of two.
      {{{0, 0, 960, 270}, 1}, {{0, 270, 960, 270}, 1}},
      // A second column beside the first.
      {{{0, 0, 480, 540}, 1}, {{480, 0, 480, 540}, 1}},
      // Its top differs from the first rectangle's; it leaves a gap.
      {{{0, 0, 480, 540}, 1}, {{480, 10, 480, 530}, 0}},
      {{{0, 0, 480, 540}, 1}, {{500, 0, 460, 540}, 0}},
      // Below, but narrower: neither in the column nor at the top of a new one.
      {{{0, 0, 960, 270}, 1}, {{0, 270, 900, 270}, 0}},
      // A second column of two whose boundary meets the first column's.
      {{{0, 0, 480, 270}, 1},
       {{0, 270, 480, 270}, 1},
       {{480, 0, 480, 270}, 1},
       {{480, 270, 480, 270}, 1}},
      // A second column whose first cell ends inside the first column's first cell fits;
      // one whose cell crosses the boundary between the first column's cells does not.
      {{{0, 0, 480, 270}, 1}, {{0, 270, 480, 270}, 1}, {{480, 0, 480, 100}, 1}},
      {{{0, 0, 480, 270}, 1}, {{0, 270, 480, 270}, 1}, {{480, 0, 480, 300}, 0}},
  };
  for (size_t page = 0; page < pages.size(); ++page) {
    Detector detector;
    for (size_t i = 0; i < pages[page].size(); ++i) {
      const Offer& offer = pages[page][i];
      const std::u16string data =
          RectData(offer.rect.x, offer.rect.y, offer.rect.width, offer.rect.height);
      int32_t out = -1;
      ASSERT_EQ(detector.Test(u"#FFFFFF", data.c_str(), &out), S_OK);
      EXPECT_EQ(out, offer.accepted) << "page " << page << ", rectangle " << i;
    }
  }
}

TEST(WhiteBackgroundDetectorTest, OnlyWhiteRectanglesAreBackground) {
  Detector detector;
  int32_t out = -1;
  ASSERT_EQ(detector.Test(u"#FFFFFFFE", u"M 0,0 L 960,0 L 960,540 L 0,540 Z", &out), S_OK);
  EXPECT_EQ(out, 0);
  ASSERT_EQ(detector.Test(u"#FFFFFF", u"M 0,0 L 960,0 L 900,540 L 0,540 Z", &out), S_OK);
  EXPECT_EQ(out, 0);
  // Nothing was recorded by the refusals: a first rectangle anywhere is still accepted.
  ASSERT_EQ(detector.Test(u"#ffffff", u"M 10,10 L 20,10 L 20,20 L 10,20 Z", &out), S_OK);
  EXPECT_EQ(out, 1);
  EXPECT_EQ(detector.Test(u"", u"M 0,0", &out), E_INVALIDARG);
  EXPECT_EQ(detector.Test(u"#FFFFFF", u"", &out), E_INVALIDARG);
  EXPECT_EQ(detector.Test(u"#FFFFFF", u"M 0,0", nullptr), E_POINTER);
}

}  // namespace
