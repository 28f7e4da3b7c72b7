// The page geometry steps as tables: papers, scaling mode and scale, full bleed and
// orientation to the page's matrix and clip; the binding gutter and the image shift by
// side; the turns.
#include "xps/filter/filters/layout/sheets/page_geometry.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/filter/filters/layout/support/page_fixture.h"

using layout_test::TestPage;

namespace {

// Wide enough to absorb rounding in scaled, divided and turned coordinates, yet far below a dot,
// which at 600 dpi is 0.16 units.
constexpr double kTolerance = 1e-6;

// A paper in dots at 600 dpi, where 25 dots are 4 XPS units.
CXDPaperSize PaperInDots(const char* name, int width, int height, int margin) {
  CXDPaperSize paper;
  // Widens the name one char at a time, which is right for plain ASCII names such as the ones used
  // here.
  const std::u16string wide(name, name + std::strlen(name));
  paper.name.Assign(wide.c_str());
  // Multiplying before dividing keeps the integer result exact: 4800 dots are 8 inches, and 4800 *
  // 254 / 60 = 20320 hundredths of a millimetre.
  paper.width = width * 254 / 60;  // 1/100 mm; only compared, never used for geometry
  paper.height = height * 254 / 60;
  paper.widthDots = width;
  paper.heightDots = height;
  paper.marginXDots = margin;
  paper.marginYDots = margin;
  // The same margin is taken off both sides, so the printable area sits centred on the paper. For
  // Small, 4800 - 2 * 150 = 4500 dots, which is 4500 * 4 / 25 = 720 units.
  paper.printableWidthDots = width - 2 * margin;
  paper.printableHeightDots = height - 2 * margin;
  return paper;
}

// 768 x 960 units, printable 720 x 912 at (24, 24).
CXDPaperSize Small() {
  return PaperInDots("Small", 4800, 6000, 150);
}
// Printable 1440 x 1824 at (48, 48): twice Small's printable area.
CXDPaperSize Double() {
  return PaperInDots("Double", 9600, 12000, 300);
}
// Printable 1440 x 2736 at (48, 48): twice as wide, three times as high.
CXDPaperSize Tall() {
  return PaperInDots("Tall", 9600, 17700, 300);
}

// Sets just the two papers. Everything else keeps its default, which the tests rely on: the shifts
// are off and the half turn is off until a test switches them on.
CXDLayoutSettings Settings(const CXDPaperSize& in, const CXDPaperSize& out) {
  CXDLayoutSettings settings;
  settings.paperSizes.input = in;
  settings.paperSizes.output = out;
  return settings;
}

// Takes the point by value and transforms that copy in place, so the caller's point is untouched.
// The checks are EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
// value.
CXDPoint Mapped(CXDPage* page, CXDPoint point) {
  CXDMatrix matrix;
  EXPECT_EQ(page->GetMatrix(&matrix), S_OK);
  EXPECT_EQ(matrix.TransformPoints(&point, 1), kMatrixOk);
  return point;
}

// Where the page's rectangle r lands on the sheet.
CXDRect MappedRect(CXDPage* page, const CXDRect& r) {
  const CXDPoint a = Mapped(page, {r.x, r.y});
  const CXDPoint b = Mapped(page, {r.x + r.width, r.y + r.height});
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

void ExpectRect(const CXDRect& actual, const CXDRect& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.width, expected.width, kTolerance);
  EXPECT_NEAR(actual.height, expected.height, kTolerance);
}

// One row of the scaling table: the settings to apply, then the fit ratio, the placement and the
// clip they must give. Placement is in sheet units and the clip in the page's own units, so the
// two differ as soon as the page is scaled.
struct ScalingCase {
  const char* label;
  CXDPaperSize in;
  CXDPaperSize out;
  int32_t orientation;
  int32_t manualScale;  // 0: Auto
  int32_t fullBleed;
  // The ratio ComputeFit reports, apart from any manual scale. With full bleed it is expected to
  // be 1 even from Small to Tall, where the fit would otherwise be 2.
  double fit;
  // Where the input printable area lands on the sheet, and the clip in page coordinates.
  CXDRect placed;
  CXDRect clip;
};

// The fit is the smaller of the two ratios between the printable areas. From Small to Tall these
// are 1440 / 720 = 2 and 2736 / 912 = 3, so the page is doubled to 1440 x 1824 and half of the
// spare height, (2736 - 1824) / 2 = 456, goes above it. Full bleed takes over that same 456
// although its page stays 912 high. At 200 percent the 720 x 912 output area has room for 360 x
// 456 page units, hence the smaller clip.
TEST(PageGeometryTest, ScalingPlacesTheInputPrintableAreaOnTheOutput) {
  const ScalingCase cases[] = {
      {"equal papers",
       Small(),
       Small(),
       kOrientationPortrait,
       0,
       0,
       1.0,
       {24, 24, 720, 912},
       {24, 24, 720, 912}},
      {"fitted twice",
       Small(),
       Double(),
       kOrientationPortrait,
       0,
       0,
       2.0,
       {48, 48, 1440, 1824},
       {24, 24, 720, 912}},
      // Fitted by the width, centred in the height.
      {"fitted and centred",
       Small(),
       Tall(),
       kOrientationPortrait,
       0,
       0,
       2.0,
       {48, 48 + 456, 1440, 1824},
       {24, 24, 720, 912}},
      // Landscape turns both papers: Tall's printable area lies 2736 x 1440.
      {"landscape",
       Small(),
       Tall(),
       kOrientationLandscape,
       0,
       0,
       1440.0 / 720,
       {48 + (2736 - 1824) / 2.0, 48, 1824, 1440},
       {24, 24, 912, 720}},
      // Full bleed keeps the size but centres as the fit would.
      {"full bleed",
       Small(),
       Tall(),
       kOrientationPortrait,
       0,
       1,
       1.0,
       {48, 48 + 456, 720, 912},
       {24, 24, 720, 912}},
      // Manual 200 on equal papers: what shows is the output printable area.
      {"manual 200 percent",
       Small(),
       Small(),
       kOrientationPortrait,
       200,
       0,
       1.0,
       {24, 24, 1440, 1824},
       {24, 24, 360, 456}},
      {"manual 50 percent",
       Small(),
       Small(),
       kOrientationPortrait,
       50,
       0,
       1.0,
       {24, 24, 360, 456},
       {24, 24, 720, 912}},
  };
  for (const ScalingCase& c : cases) {
    SCOPED_TRACE(c.label);
    CXDLayoutSettings settings = Settings(c.in, c.out);
    settings.orientation = c.orientation;
    // A scale of 0 in the table stands for Auto, so the manual flag is derived from it and the two
    // fields cannot contradict each other.
    settings.scaling.manual = c.manualScale != 0 ? 1 : 0;
    settings.scaling.scale = c.manualScale;
    // The second argument selects the resolution: 0 is 600 dpi here, 1 is 1200 dpi, and 2 is
    // refused.
    const CXDPageGeometry geometry(settings, 0, c.fullBleed);

    CXDRect in;
    CXDRect out;
    // The rectangles feed both ComputeFit and the mapping below, so a failure has to end the test
    // here.
    ASSERT_EQ(geometry.GetPrintableRects(&in, &out), S_OK);
    double fit = 0;
    double manual = 0;
    CXDPoint fitOffset;
    CXDPoint manualOffset;
    CXDPoint delta;
    // The ratios are checked on their own. The offsets have no expected values in the table; what
    // they do shows in the placed rectangle further down.
    ASSERT_EQ(geometry.ComputeFit(in, out, &fit, &manual, &fitOffset, &manualOffset, &delta), S_OK);
    EXPECT_NEAR(fit, c.fit, kTolerance);
    EXPECT_NEAR(manual, c.manualScale / 100.0, kTolerance);

    std::unique_ptr<CXDPage> page;
    // No fixed page is passed, since geometry alone is under test. The new page takes its size and
    // content rectangle from the output paper, not from the input paper.
    ASSERT_EQ(geometry.CreateSourcePage(nullptr, &page), S_OK);
    CXDSize size;
    page->GetSize(&size);
    const CXDRect paper = {0, 0, size.width, size.height};
    CXDRect content;
    page->GetContentRect(&content);
    ExpectRect(content, out);
    EXPECT_GT(paper.width, out.width);

    ASSERT_EQ(geometry.ApplyScaling(page.get()), S_OK);
    // The input printable area goes through the page's matrix, so this has to come after
    // ApplyScaling; before it the matrix would not yet hold the fit.
    ExpectRect(MappedRect(page.get(), in), c.placed);
    CXDRect clip;
    // The bounds come back in page coordinates and are compared directly, without the matrix.
    ASSERT_EQ(page->GetBounds(&clip), S_OK);
    ExpectRect(clip, c.clip);
  }
}

// Refusals must leave the other outputs alone: each one starts at 7, and fit and delta must still
// be 7 after the calls. The first and the last out pointer are tried in turn.
TEST(PageGeometryTest, ComputeFitRefusesANullOutput) {
  const CXDLayoutSettings settings = Settings(Small(), Small());
  const CXDPageGeometry geometry(settings, 0, 0);
  const CXDRect r = {0, 0, 10, 10};
  double fit = 7;
  double manual = 7;
  CXDPoint offset = {7, 7};
  CXDPoint manualOffset = {7, 7};
  CXDPoint delta = {7, 7};
  EXPECT_EQ(geometry.ComputeFit(r, r, nullptr, &manual, &offset, &manualOffset, &delta), E_POINTER);
  EXPECT_EQ(geometry.ComputeFit(r, r, &fit, &manual, &offset, &manualOffset, nullptr), E_POINTER);
  EXPECT_EQ(fit, 7);
  EXPECT_EQ(delta.x, 7);
  // Resolution index 2 has no dots-per-inch value to convert with, so both the rectangles and the
  // page are refused, and the page pointer stays empty.
  const CXDPageGeometry unknownResolution(settings, 2, 0);
  CXDRect in;
  EXPECT_EQ(unknownResolution.GetPrintableRects(&in, &in), E_INVALIDARG);
  std::unique_ptr<CXDPage> page;
  EXPECT_EQ(unknownResolution.CreateSourcePage(nullptr, &page), E_INVALIDARG);
  EXPECT_FALSE(page);
}

// A paper without a size or a printable area (zero or less, a ticket's mistake) lays no
// page out: the page fails rather than becoming a sheet of a negative width.
TEST(PageGeometryTest, APaperOfNoAreaFailsThePage) {
  const struct {
    const char* label;
    // A pointer to member lets a row name the field to spoil; the flag below says in which of the
    // two papers.
    int32_t CXDPaperSize::*field;
    bool output;
    bool sheetFails;      // the sheet is made of the output paper
    bool placementFails;  // the page is fitted from the one printable area into the other
  } cases[] = {
      {"output width", &CXDPaperSize::widthDots, true, true, false},
      {"output height", &CXDPaperSize::heightDots, true, true, false},
      {"output printable width", &CXDPaperSize::printableWidthDots, true, true, true},
      {"output printable height", &CXDPaperSize::printableHeightDots, true, true, true},
      {"input printable width", &CXDPaperSize::printableWidthDots, false, false, true},
      {"input printable height", &CXDPaperSize::printableHeightDots, false, false, true},
  };
  for (const auto& c : cases) {
    // Zero is the boundary of what is refused, and the negative value shows that the check is not
    // merely a comparison with zero.
    for (const int32_t dots : {0, -5100}) {
      SCOPED_TRACE(std::string(c.label) + " " + std::to_string(dots));
      // Both papers are made anew for each value, so a single field is wrong at a time and the
      // failure can be laid to it.
      CXDPaperSize in = Small();
      CXDPaperSize out = Small();
      (c.output ? out : in).*c.field = dots;
      const CXDLayoutSettings settings = Settings(in, out);
      const CXDPageGeometry geometry(settings, 0, 0);
      std::unique_ptr<CXDPage> page;
      // The sheet depends on the output paper alone, so a bad input printable area still yields a
      // page. In the same way a bad paper width stops the sheet but not the printable rectangles.
      EXPECT_EQ(geometry.CreateSourcePage(nullptr, &page), c.sheetFails ? E_INVALIDARG : S_OK);
      EXPECT_EQ(static_cast<bool>(page), !c.sheetFails);
      const HRESULT placed = c.placementFails ? E_INVALIDARG : S_OK;
      CXDRect inRect;
      CXDRect outRect;
      EXPECT_EQ(geometry.GetPrintableRects(&inRect, &outRect), placed);
      // A page built by hand, because in the rows where CreateSourcePage fails there is none to
      // scale. It lets ApplyScaling be checked for its own refusal.
      TestPage source({768, 960}, {24, 24, 720, 912});
      EXPECT_EQ(geometry.ApplyScaling(&source), placed);
    }
  }
}

// At 1200 dpi a dot is 96 / 1200 = 0.08 units. Small's margin of 150 dots becomes 12 units and its
// 4500 printable dots become 360, half of what they give at 600 dpi.
TEST(PageGeometryTest, ThePrintableAreaAt1200DotsPerInchIsHalfTheSize) {
  const CXDLayoutSettings settings = Settings(Small(), Double());
  CXDRect in;
  CXDRect out;
  ASSERT_EQ(CXDPageGeometry(settings, 1, 0).GetPrintableRects(&in, &out), S_OK);
  ExpectRect(in, {12, 12, 360, 456});
  ExpectRect(out, {24, 24, 720, 912});
}

// One row of the gutter table. The move is where the page's origin ends up, in XPS units, while
// the gutter length is in thousandths of an inch: 500 is half an inch, or 48 units.
struct ShiftCase {
  const char* label;
  int32_t mode;  // 0 Auto, 1 Parallel
  int32_t side;
  int32_t backSide;
  // The bindings of the page that began the last page object.
  int32_t lastSideForFilter;
  int32_t lastSide;
  int32_t nin1Type;  // -1: no N-in-1
  int32_t frontLength;
  CXDPoint move;
};

// On the back side the direction also depends on the page before. In the right-bound rows the back
// moves by +24 when the last page matches in either of its two bindings, and by -24 when it
// matches in neither. For the poster, 960 thousandths are 92.16 units, and a third of that is
// 30.72.
TEST(PageGeometryTest, AParallelGutterMovesThePageAwayFromTheBindingSide) {
  // Front 500 thousandths: 48 units; back 250: 24 units.
  const ShiftCase cases[] = {
      {"left", 1, kBindingSideLeft, 0, 0, 0, -1, 500, {48, 0}},
      {"right", 1, kBindingSideRight, 0, 0, 0, -1, 500, {-48, 0}},
      {"top", 1, kBindingSideTop, 0, 0, 0, -1, 500, {0, 48}},
      {"bottom", 1, kBindingSideBottom, 0, 0, 0, -1, 500, {0, -48}},
      {"right, back side after a right-bound page",
       1,
       kBindingSideRight,
       1,
       kBindingSideRight,
       0,
       -1,
       500,
       {24, 0}},
      {"right, back side after a page bound the same way",
       1,
       kBindingSideRight,
       1,
       kBindingSideLeft,
       kBindingSideRight,
       -1,
       500,
       {24, 0}},
      {"right, back side after a page bound elsewhere",
       1,
       kBindingSideRight,
       1,
       kBindingSideLeft,
       kBindingSideLeft,
       -1,
       500,
       {-24, 0}},
      {"bottom, back side after a bottom-bound page",
       1,
       kBindingSideBottom,
       1,
       kBindingSideBottom,
       0,
       -1,
       500,
       {0, 24}},
      // A poster's gutter is shared by its three tiles across: 960 thousandths / 3.
      {"poster 3x3", 1, kBindingSideLeft, 0, 0, 0, kNin1TypePoster33, 960, {30.72, 0}},
  };
  for (const ShiftCase& c : cases) {
    SCOPED_TRACE(c.label);
    CXDLayoutSettings settings = Settings(Small(), Small());
    settings.bindShift = {1, 0, c.frontLength, 250, c.mode};
    // The direction of the move follows this side. The plain binding below is the right side in
    // every row, and is what lastSide is matched against for back pages.
    settings.bindingForFilter.side = c.side;
    settings.binding.side = kBindingSideRight;
    // -1 marks a row without N-in-1 and is not a type, so it must not reach the settings.
    if (c.nin1Type >= 0) {
      settings.nin1.enabled = 1;
      settings.nin1.type = c.nin1Type;
    }
    const CXDPageGeometry geometry(settings, 0, 0);
    // A new page starts at the identity, so the place its origin maps to is exactly the shift that
    // was applied.
    TestPage page;
    CXDBindingSetting lastForFilter;
    lastForFilter.side = c.lastSideForFilter;
    CXDBindingSetting last;
    last.side = c.lastSide;
    ASSERT_EQ(geometry.ApplyBindShift(&page, c.backSide, lastForFilter, last), S_OK);
    const CXDPoint moved = Mapped(&page, {0, 0});
    EXPECT_NEAR(moved.x, c.move.x, kTolerance);
    EXPECT_NEAR(moved.y, c.move.y, kTolerance);
  }
}

TEST(PageGeometryTest, AnAutoGutterReducesTheFittedPageBesideIt) {
  struct AutoCase {
    const char* label;
    int32_t side;
    CXDRect placed;
  };
  // Equal papers, gutter 48: the page keeps its shape, only ever shrinks, and is
  // centred in the printable area less the gutter.
  const double t = 672.0 / 720;
  const AutoCase cases[] = {
      {"left", kBindingSideLeft, {72, 24 + (912 - t * 912) / 2, 672, t * 912}},
      {"right", kBindingSideRight, {24, 24 + (912 - t * 912) / 2, 672, t * 912}},
      {"top", kBindingSideTop, {24 + (720 - 720 * 864.0 / 912) / 2, 72, 720 * 864.0 / 912, 864}},
  };
  for (const AutoCase& c : cases) {
    SCOPED_TRACE(c.label);
    CXDLayoutSettings settings = Settings(Small(), Small());
    settings.bindShift = {1, 1, 500, 500, 0};
    settings.bindingForFilter.side = c.side;
    const CXDPageGeometry geometry(settings, 0, 0);
    std::unique_ptr<CXDPage> page;
    ASSERT_EQ(geometry.CreateSourcePage(nullptr, &page), S_OK);
    // The gutter step reduces the page as ApplyScaling has placed it, so the scaling has to come
    // first.
    ASSERT_EQ(geometry.ApplyScaling(page.get()), S_OK);
    ASSERT_EQ(geometry.ApplyBindShift(page.get(), 0, {}, {}), S_OK);
    ExpectRect(MappedRect(page.get(), {24, 24, 720, 912}), c.placed);
  }
  // A page already smaller than the area beside the gutter is not enlarged.
  CXDLayoutSettings settings = Settings(Small(), Double());
  settings.scaling = {1, 50};
  settings.bindShift = {1, 1, 500, 500, 0};
  settings.bindingForFilter.side = kBindingSideLeft;
  const CXDPageGeometry geometry(settings, 0, 0);
  std::unique_ptr<CXDPage> page;
  ASSERT_EQ(geometry.CreateSourcePage(nullptr, &page), S_OK);
  ASSERT_EQ(geometry.ApplyScaling(page.get()), S_OK);
  const CXDRect before = MappedRect(page.get(), {24, 24, 720, 912});
  ASSERT_EQ(geometry.ApplyBindShift(page.get(), 0, {}, {}), S_OK);
  const CXDRect after = MappedRect(page.get(), {24, 24, 720, 912});
  // The factor comes from the paper: the gutter leaves 1440 - 48 = 1392 units of the printable
  // width. It applies in full even to a page already reduced to 50 percent.
  EXPECT_NEAR(after.width, before.width * (1392.0 / 1440), kTolerance);
}

// A binding side alone is not enough: with the shifts and the half turn off, each step succeeds
// and leaves the matrix at the identity.
TEST(PageGeometryTest, WithoutABindShiftNothingMoves) {
  CXDLayoutSettings settings = Settings(Small(), Small());
  settings.bindingForFilter.side = kBindingSideLeft;
  const CXDPageGeometry geometry(settings, 0, 0);
  TestPage page;
  EXPECT_EQ(geometry.GetGutterLength(0), 0.0);
  ASSERT_EQ(geometry.ApplyBindShift(&page, 0, {}, {}), S_OK);
  ASSERT_EQ(geometry.ApplyImageShift(&page, 1), S_OK);
  ASSERT_EQ(geometry.ApplyRotate180(&page), S_OK);
  CXDMatrix matrix;
  page.GetMatrix(&matrix);
  EXPECT_TRUE(matrix.IsIdentity());
  // A null page is refused even though the shifts are off and there would be nothing to do to it.
  EXPECT_EQ(geometry.ApplyBindShift(nullptr, 0, {}, {}), E_POINTER);
  EXPECT_EQ(geometry.ApplyImageShift(nullptr, 0), E_POINTER);
}

TEST(PageGeometryTest, TheImageShiftOfEachSide) {
  CXDLayoutSettings settings = Settings(Small(), Small());
  // After the switch come x and y for the front, then x and y for the back, in thousandths of an
  // inch. One thousandth is 0.096 units, so 1000 and -500 give 96 and -48, and 250 and 750 give 24
  // and 72.
  settings.imageShift = {1, 1000, -500, 250, 750};
  const CXDPageGeometry geometry(settings, 0, 0);
  const struct {
    int32_t backSide;
    CXDPoint move;
  } cases[] = {{0, {96, -48}}, {1, {24, 72}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.backSide);
    // Each side gets its own page, so that one shift does not add to the other.
    TestPage page;
    ASSERT_EQ(geometry.ApplyImageShift(&page, c.backSide), S_OK);
    const CXDPoint moved = Mapped(&page, {0, 0});
    EXPECT_NEAR(moved.x, c.move.x, kTolerance);
    EXPECT_NEAR(moved.y, c.move.y, kTolerance);
  }
}

TEST(PageGeometryTest, TurnsByHalfAndQuarter) {
  CXDLayoutSettings settings = Settings(Small(), Small());
  settings.rotate180 = 1;
  const CXDPageGeometry geometry(settings, 0, 0);
  TestPage half({768, 960}, {24, 24, 720, 912});
  ASSERT_EQ(geometry.ApplyRotate180(&half), S_OK);
  // A half turn about the centre of the page, (384, 480), carries the origin to the opposite
  // corner.
  const CXDPoint corner = Mapped(&half, {0, 0});
  EXPECT_NEAR(corner.x, 768, kTolerance);
  EXPECT_NEAR(corner.y, 960, kTolerance);

  // Portrait turns by 90 degrees, Landscape by 270; either way the page ends at the
  // origin with its sides exchanged.
  for (int32_t orientation : {kOrientationPortrait, kOrientationLandscape}) {
    SCOPED_TRACE(orientation);
    settings.orientation = orientation;
    // Built after the orientation is set, so the result does not hinge on whether an earlier
    // geometry would notice the change. The half-turn setting is still on, yet
    // ApplyOrientationTurn must give a quarter turn alone.
    const CXDPageGeometry turning(settings, 0, 0);
    TestPage quarter({768, 960}, {24, 24, 720, 912});
    ASSERT_EQ(turning.ApplyOrientationTurn(&quarter), S_OK);
    CXDSize size;
    quarter.GetSize(&size);
    EXPECT_EQ(size.width, 960);
    EXPECT_EQ(size.height, 768);
    const CXDPoint origin = Mapped(&quarter, {0, 0});
    // The origin tells the two turns apart, as the new size is the same for both: 90 degrees
    // carries it to the top right, (960, 0), and 270 degrees to the bottom left, (0, 768).
    EXPECT_NEAR(origin.x, orientation == kOrientationPortrait ? 960 : 0, kTolerance);
    EXPECT_NEAR(origin.y, orientation == kOrientationPortrait ? 0 : 768, kTolerance);
  }
}

}  // namespace
