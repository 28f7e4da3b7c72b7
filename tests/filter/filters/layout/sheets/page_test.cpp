/*
 * Checks how a page gathers its state and turns it into Canvas markup. Turns, scalings and moves
 * build up one matrix from page to sheet, while the clip is kept in page coordinates, so sheet
 * rectangles have to pass through the inverse matrix and fail when there is none. The helpers read
 * the results back either as numbers, by mapping points, or as the text written to the markup. The
 * last tests cover the fixed page part behind the page, its flags and format, and the write that
 * copies the part's content and brings its resources to the sheet.
 */
#include "xps/filter/filters/layout/sheets/page.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/filter/filters/layout/support/page_fixture.h"
#include "tests/support/fake_fixed_page.h"
#include "tests/support/fake_part_font.h"
#include "tests/support/fake_write_stream.h"
#include "tests/support/markup_tree.h"
#include "xps/filter/framework/bstr.h"

using layout_test::FixedPage;
using layout_test::TestPage;
using layout_test::WrapAsSheet;
using xps_test::ComRef;
using xps_test::FakeFixedPage;
using xps_test::FakeWriteStream;

namespace {

// Takes the getter as a pointer to member, so one helper serves the getters that have a single
// BSTR out parameter. The text is copied by its length before the CXDBstr goes out of scope.
std::u16string TextOf(CXDPage* page, HRESULT (CXDPage::*getter)(BSTR*)) {
  CXDBstr text;
  EXPECT_EQ((page->*getter)(text.Put()), S_OK);
  return std::u16string(text.Text(), text.Length());
}

std::u16string CanvasOpen(CXDPage* page, int clipToContent) {
  CXDBstr text;
  EXPECT_EQ(page->GetCanvasOpen(text.Put(), clipToContent), S_OK);
  return std::u16string(text.Text(), text.Length());
}

// The value of an attribute in a piece of markup; empty when it is not there.
std::u16string ValueIn(const std::u16string& markup, const std::u16string& name) {
  // The leading space makes the name match whole: without it, looking for Transform would also hit
  // RenderTransform.
  const size_t at = markup.find(u" " + name + u"=\"");
  if (at == std::u16string::npos)
    return u"";
  // Skips the name and three more characters: the space before it, the equals sign and the opening
  // quote.
  const size_t start = at + name.size() + 3;
  return markup.substr(start, markup.find(u'"', start) - start);
}

// Gives an empty string for a page still at the identity, because the attribute is then left out
// of the Canvas tag.
std::u16string TransformOf(CXDPage* page) {
  return ValueIn(CanvasOpen(page, 0), u"RenderTransform");
}

// The corners of the page mapped onto the sheet through the page's matrix.
std::vector<CXDPoint> OnSheet(CXDPage* page, const CXDSize& size) {
  std::vector<CXDPoint> corners = {
      {0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
  CXDMatrix matrix;
  EXPECT_EQ(page->GetMatrix(&matrix), S_OK);
  EXPECT_EQ(matrix.TransformPoints(corners.data(), 4), kMatrixOk);
  return corners;
}

// The ASSERT leaves just this helper, not the test that called it.
void ExpectBounds(CXDPage* page, double x, double y, double w, double h) {
  CXDRect bounds;
  ASSERT_EQ(page->GetBounds(&bounds), S_OK);
  EXPECT_NEAR(bounds.x, x, 1e-9);
  EXPECT_NEAR(bounds.y, y, 1e-9);
  EXPECT_NEAR(bounds.width, w, 1e-9);
  EXPECT_NEAR(bounds.height, h, 1e-9);
}

// The clip runs from the content origin to origin plus size: 9.6 + 774.4 = 784 and 9.6 + 1103.2 =
// 1112.8. It is not cut to the page's height of 1056. The opening text starts with the '>' that
// ends the tag before it and stops short of the Canvas tag's own '>', so whatever is written next
// has to supply that.
TEST(PageTest, StartsAtTheIdentityWithItsContentRectAsTheClip) {
  TestPage page({816, 1056}, {9.6, 9.6, 774.4, 1103.2});
  EXPECT_EQ(TextOf(&page, &CXDPage::GetWidthText), u"816.000000");
  EXPECT_EQ(TextOf(&page, &CXDPage::GetHeightText), u"1056.000000");
  EXPECT_EQ(TextOf(&page, &CXDPage::GetContentBoxText),
            u"9.600000,9.600000,774.400000,1103.200000");
  EXPECT_EQ(TextOf(&page, &CXDPage::GetExtraMarkup), u"");
  EXPECT_EQ(TextOf(&page, &CXDPage::GetCanvasClose), u"</Canvas>\n");
  EXPECT_EQ(CanvasOpen(&page, 0),
            u"><Canvas Clip=\"M 9.600000,9.600000 L 784.000000,9.600000 L 784.000000,1112.800000 L "
            u"9.600000,1112.800000 z\"");
  // Starts at -1 so that the 0 below proves the call wrote the value.
  int flags = -1;
  EXPECT_EQ(page.GetTicketFlags(&flags), S_OK);
  EXPECT_EQ(flags, 0);
  EXPECT_FALSE(page.IsReady());
}

TEST(PageTest, WritesTheMatrixWithSixDecimalsAndSignedZeros) {
  // A quarter turn leaves a tiny positive cosine, three quarters a tiny negative one.
  TestPage quarter;
  // The offsets stay zero in the expected text because a default page has its centre at the
  // origin; a page with a size would get a translation as well.
  quarter.RotateAboutCentre(90);
  EXPECT_EQ(TransformOf(&quarter), u"0.000000,1.000000,-1.000000,0.000000,0.000000,0.000000");
  TestPage threeQuarters;
  threeQuarters.RotateAboutCentre(270);
  EXPECT_EQ(TransformOf(&threeQuarters),
            u"-0.000000,-1.000000,1.000000,-0.000000,0.000000,0.000000");
  TestPage moved;
  moved.Translate(12.5, 0);
  EXPECT_EQ(TransformOf(&moved), u"1.000000,0.000000,0.000000,1.000000,12.500000,0.000000");
}

// Direction 0 sends (x, y) to (1056 - y, x) and direction 1 sends it to (y, 816 - x). So the
// corner (816, 0) lands on (1056, 816) in the first case and on (0, 0) in the second.
TEST(PageTest, AQuarterTurnMapsThePageOntoTheTurnedPage) {
  for (int direction : {0, 1}) {
    SCOPED_TRACE(direction);
    TestPage page({816, 1056}, {10, 20, 700, 900});
    ASSERT_EQ(page.Rotate90(direction), S_OK);
    CXDSize size;
    page.GetSize(&size);
    EXPECT_EQ(size.width, 1056);
    EXPECT_EQ(size.height, 816);
    CXDRect content;
    page.GetContentRect(&content);
    // The content rectangle has x exchanged with y and width with height, in both directions
    // alike.
    EXPECT_EQ(content.x, 20);
    EXPECT_EQ(content.y, 10);
    EXPECT_EQ(content.width, 900);
    EXPECT_EQ(content.height, 700);

    // Each corner of the 816 x 1056 page lands on a corner of the 1056 x 816 page:
    // clockwise by a quarter for direction 0, the other way for direction 1.
    const std::vector<CXDPoint> turned = OnSheet(&page, {816, 1056});
    const std::vector<CXDPoint> expected =
        direction == 0 ? std::vector<CXDPoint>{{1056, 0}, {1056, 816}, {0, 816}, {0, 0}}
                       : std::vector<CXDPoint>{{0, 816}, {0, 0}, {1056, 0}, {1056, 816}};
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(turned[i].x, expected[i].x, 1e-9) << i;
      EXPECT_NEAR(turned[i].y, expected[i].y, 1e-9) << i;
    }
    // In markup, with six decimals, the turn is exact (a residue may keep its sign).
    const std::u16string transform = TransformOf(&page);
    const std::vector<double> expectedElements = direction == 0
                                                     ? std::vector<double>{0, 1, -1, 0, 1056, 0}
                                                     : std::vector<double>{0, -1, 1, 0, 0, 816};
    std::string text(transform.begin(), transform.end());
    for (double element : expectedElements) {
      const size_t comma = text.find(',');
      const std::string number = text.substr(0, comma);
      // An exact comparison works here: six decimals cut the residue away, and a parsed -0.000000
      // equals 0. Were an element missing, stod would throw on the empty text and the test would
      // fail.
      EXPECT_EQ(std::stod(number), element) << number;
      text = comma == std::string::npos ? "" : text.substr(comma + 1);
    }
    // The clip polygon stays in page coordinates.
    ExpectBounds(&page, 10, 20, 700, 900);
  }
  TestPage page({816, 1056}, {0, 0, 816, 1056});
  // Directions other than 0 and 1 are refused before the matrix is touched.
  EXPECT_EQ(page.Rotate90(2), E_INVALIDARG);
  CXDMatrix matrix;
  page.GetMatrix(&matrix);
  EXPECT_TRUE(matrix.IsIdentity());
}

TEST(PageTest, ScalesAboutAPointAndTurnsAboutTheCentre) {
  TestPage page({100, 200}, {10, 20, 80, 160});
  // Scaling by 2 about (10, 20) gives x' = 2x - 10 and y' = 2y - 20, so the page's origin moves to
  // (-10, -20). These values are exact in a double, hence the plain EXPECT_EQ.
  ASSERT_EQ(page.Scale(2), S_OK);  // about the content origin, which stays put
  std::vector<CXDPoint> origin = {{10, 20}, {0, 0}};
  CXDMatrix matrix;
  page.GetMatrix(&matrix);
  matrix.TransformPoints(origin.data(), 2);
  EXPECT_EQ(origin[0].x, 10);
  EXPECT_EQ(origin[0].y, 20);
  EXPECT_EQ(origin[1].x, -10);
  EXPECT_EQ(origin[1].y, -20);

  TestPage placed({100, 200}, {10, 20, 80, 160});
  // The content origin (10, 20) is again the fixed point, and the far corner goes to 10 + 80 * 0.5
  // = 50 and 20 + 160 * 0.5 = 100. Had the given point been used, (10, 20) would have moved.
  ASSERT_EQ(placed.PlacementScale(0.5, {999, 999}), S_OK);  // the point counts only in variant 3
  std::vector<CXDPoint> p = {{10, 20}, {90, 180}};
  placed.GetMatrix(&matrix);
  matrix.TransformPoints(p.data(), 2);
  EXPECT_EQ(p[0].x, 10);
  EXPECT_EQ(p[0].y, 20);
  EXPECT_EQ(p[1].x, 50);
  EXPECT_EQ(p[1].y, 100);

  TestPage turned({100, 200}, {0, 0, 100, 200});
  ASSERT_EQ(turned.Rotate180(), S_OK);
  const std::vector<CXDPoint> corners = OnSheet(&turned, {100, 200});
  EXPECT_NEAR(corners[0].x, 100, 1e-9);
  EXPECT_NEAR(corners[0].y, 200, 1e-9);
  EXPECT_NEAR(corners[2].x, 0, 1e-9);
  EXPECT_NEAR(corners[2].y, 0, 1e-9);
}

TEST(PageTest, ClipRectsInPageAndSheetCoordinates) {
  TestPage page({816, 1056}, {0, 0, 816, 1056});
  const CXDMatrix twice(2, 0, 0, 2, 0, 0);
  page.AppendMatrix(&twice);
  // The second argument says which coordinates the rectangle is in: 1 for the page, where it is
  // stored as it is, and 0 for the sheet, where the doubling matrix is undone and 10 becomes 5.
  ASSERT_EQ(page.SetClipRect({10, 20, 100, 200}, 1), S_OK);
  ExpectBounds(&page, 10, 20, 100, 200);
  ASSERT_EQ(page.SetClipRect({10, 20, 100, 200}, 0), S_OK);
  ExpectBounds(&page, 5, 10, 50, 100);

  // Without an inverse the rectangle is kept as given.
  TestPage flat({816, 1056}, {0, 0, 816, 1056});
  const CXDMatrix none(0, 0, 0, 0, 0, 0);
  flat.AppendMatrix(&none);
  // The call reports failure and yet replaces the clip, so a caller cannot take E_FAIL to mean
  // that nothing changed.
  EXPECT_EQ(flat.SetClipRect({10, 20, 100, 200}, 0), E_FAIL);
  ExpectBounds(&flat, 10, 20, 100, 200);
}

TEST(PageTest, ClipKeepsThePartOfThePageInsideARectOnTheSheet) {
  TestPage page({400, 400}, {0, 0, 400, 400});
  page.Translate(100, 50);
  // On the sheet the page covers 100..500 by 50..450. The rectangle ends at 300 both ways, which
  // leaves 200 x 250.
  ASSERT_EQ(page.Clip({0, 0, 300, 300}), S_OK);
  ExpectBounds(&page, 0, 0, 200, 250);  // sheet (100..300, 50..300) back on the page

  // A page that misses the rectangle keeps a clip of no area.
  TestPage apart({100, 100}, {0, 0, 100, 100});
  apart.Translate(500, 500);
  // Missing the rectangle altogether is no error; the result shows in the empty bounds, not in the
  // return value.
  ASSERT_EQ(apart.Clip({0, 0, 100, 100}), S_OK);
  CXDRect bounds;
  apart.GetBounds(&bounds);
  EXPECT_EQ(bounds.width, 0);
  EXPECT_EQ(bounds.height, 0);

  // A page scaled to nothing has no inverse: its clip stays as it was.
  TestPage flat({100, 100}, {10, 10, 80, 80});
  flat.Scale(0);
  EXPECT_EQ(flat.ClipToContent(), E_FAIL);
  ExpectBounds(&flat, 10, 10, 80, 80);
}

TEST(PageTest, BoundsArePositiveWhicheverWayTheCornersLie) {
  TestPage page;
  // The second pair are signed extents: the other corner is (100 - 40, 100 - 60) = (60, 40), which
  // becomes the origin of the bounds.
  page.SetCorners({100, 100, -40, -60});
  ExpectBounds(&page, 60, 40, 40, 60);
}

TEST(PageTest, ExtraMarkupIsAppendedInOrder) {
  TestPage page;
  for (const char16_t* text : {u"<Path A=\"1\"/>", u"<Path B=\"2\"/>"}) {
    const BSTR piece = SysAllocString(text);
    EXPECT_EQ(page.AppendExtraMarkup(piece), S_OK);
    // The string is freed right after the call and the text is still read back below, so the page
    // must hold its own copy.
    SysFreeString(piece);
  }
  EXPECT_EQ(TextOf(&page, &CXDPage::GetExtraMarkup), u"<Path A=\"1\"/><Path B=\"2\"/>");
  EXPECT_EQ(page.AppendExtraMarkup(nullptr), E_POINTER);
}

// The refusal code depends on the method: some answer E_POINTER and others E_FAIL. Both are pinned
// here, so unifying them would change what callers see.
TEST(PageTest, NullOutArgumentsAreRefused) {
  TestPage page;
  EXPECT_EQ(page.GetMatrix(nullptr), E_POINTER);
  EXPECT_EQ(page.GetExtraMarkup(nullptr), E_POINTER);
  EXPECT_EQ(page.GetCanvasOpen(nullptr, 0), E_POINTER);
  EXPECT_EQ(page.GetCanvasClose(nullptr), E_POINTER);
  EXPECT_EQ(page.GetTicketFlags(nullptr), E_POINTER);
  EXPECT_EQ(page.GetFixedPage(nullptr), E_POINTER);
  EXPECT_EQ(page.GetBounds(nullptr), E_FAIL);
  EXPECT_EQ(page.GetContentRect(nullptr), E_FAIL);
  EXPECT_EQ(page.GetSize(nullptr), E_FAIL);
  EXPECT_EQ(page.GetHeightText(nullptr), E_FAIL);
  EXPECT_EQ(page.GetWidthText(nullptr), E_FAIL);
  EXPECT_EQ(page.GetContentBoxText(nullptr), E_FAIL);
  EXPECT_EQ(page.AppendMatrix(nullptr), E_FAIL);
}

TEST(PageTest, HoldsItsPartAndItsFlags) {
  ComRef<FakeFixedPage> part = FakeFixedPage::Create(u"/Documents/1/Pages/1.fpage");
  TestPage page({816, 1056}, {0, 0, 816, 1056}, part);
  EXPECT_TRUE(page.IsReady());
  IFixedPage* held = nullptr;
  EXPECT_EQ(page.GetFixedPage(&held), S_OK);
  EXPECT_EQ(held, part.get());
  // Flags are added to those already set: 0x4 and 0x2000 together give 0x2004, where replacing
  // them would leave 0x2000.
  page.AddTicketFlags(0x4);
  page.AddTicketFlags(0x2000);
  int flags = 0;
  page.GetTicketFlags(&flags);
  EXPECT_EQ(flags, 0x2004);
  // A null part is accepted and clears the page, and IsReady follows at once.
  EXPECT_EQ(page.SetFixedPage(nullptr), S_OK);
  EXPECT_FALSE(page.IsReady());
}

TEST(PageTest, KeepsACopyOfItsPageFormat) {
  TestPage page;
  CXDPageFormat format;
  ASSERT_EQ(page.GetPageFormat(&format), S_OK);
  EXPECT_EQ(format.portrait, 1);
  format.portrait = 0;
  format.mediaType = 3;
  format.outputTray = 5;
  ASSERT_EQ(page.SetPageFormat(format), S_OK);
  // Changed after the page took the format. The page must still answer 3, which shows that it does
  // not refer back to the caller's object.
  format.mediaType = 9;
  CXDPageFormat out;
  ASSERT_EQ(page.GetPageFormat(&out), S_OK);
  EXPECT_EQ(out.portrait, 0);
  EXPECT_EQ(out.mediaType, 3);
  EXPECT_EQ(out.outputTray, 5);
  EXPECT_EQ(page.GetPageFormat(nullptr), E_POINTER);
}

TEST(PageTest, WritesItselfAsACanvasAndBringsItsResources) {
  const std::string markup =
      FixedPage("", "<Glyphs FontUri=\"/Resources/f.ttf\" UnicodeString=\"a\"/>");
  ComRef<FakeFixedPage> part = FakeFixedPage::Create(u"/Documents/1/Pages/1.fpage", markup);
  // The markup names this font by its URI, so the part has to own a resource of the same URI for
  // the write to bring along.
  part->AddResource(xps_test::FakePartFont::Create(u"/Resources/f.ttf", "font"));
  ComRef<FakeFixedPage> sheet = FakeFixedPage::Create(u"/Documents/1/Pages/sheet.fpage");
  TestPage page({816, 1056}, {0, 0, 816, 1056}, part);
  page.PlacementScale(0.5, {0, 0});
  CXDFilterHelper helper;

  ComRef<FakeWriteStream> stream = FakeWriteStream::Create();
  // The stream receives the Canvas markup, while the sheet receives the resources that the markup
  // refers to.
  ASSERT_EQ(page.WriteAsCanvas(stream, sheet, &helper, 1), S_OK);
  xps_test::MarkupElement tree;
  // The Canvas is a fragment that cannot be parsed alone, so it is wrapped in a sheet first. On
  // failure the raw markup is printed.
  EXPECT_TRUE(xps_test::ParseMarkupTree(WrapAsSheet(stream->content()), &tree))
      << stream->content();
  ASSERT_EQ(sheet->resources().size(), 1u);
  EXPECT_EQ(sheet->resources()[0].uri, u"/Resources/f.ttf");

  // Without a helper the markup is written but the resources cannot follow.
  ComRef<FakeWriteStream> second = FakeWriteStream::Create();
  EXPECT_EQ(page.WriteAsCanvas(second, sheet, nullptr, 1), E_PENDING);
  // Markup that does not parse fails the write.
  part->SetContent("<FixedPage");
  ComRef<FakeWriteStream> third = FakeWriteStream::Create();
  // Any failure code will do, as the exact one is left open. The page sees the new content because
  // it holds the same part object.
  EXPECT_TRUE(FAILED(page.WriteAsCanvas(third, sheet, &helper, 1)));
  // A page without a part has nothing to write.
  TestPage empty;
  // The same code as for the missing helper above, so E_PENDING alone does not tell the two causes
  // apart.
  EXPECT_EQ(empty.WriteAsCanvas(third, sheet, &helper, 1), E_PENDING);
}

}  // namespace
