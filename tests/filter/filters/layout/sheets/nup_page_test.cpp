/*
 * Checks a sheet that gathers several pages, from the first page added to the part sent on. The
 * fixture makes source pages backed by fake parts, and Fill hands them to a CXDNupPage, which
 * takes ownership of each page it accepts. The first page settles paper and grid; later tests then
 * arrange the pages, draw the borders or write the sheet to a RecordingConsumer, whose recorded
 * parts are parsed and compared. The sheets hold pointers to the fixture's helper and resolution,
 * so a change to the resolution reaches a sheet that already exists.
 */
#include "xps/filter/filters/layout/sheets/nup_page.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/filter/filters/layout/support/page_fixture.h"
#include "tests/filter/filters/layout/support/sheet_fixture.h"
#include "tests/support/fake_fixed_page.h"
#include "tests/support/markup_tree.h"
#include "tests/support/part_content.h"
#include "tests/support/recording_consumer.h"
#include "tests/support/ticket_xml.h"
#include "xps/filter/filters/layout/settings/ticket_flags.h"
#include "xps/filter/filters/layout/sheets/blank_page.h"
#include "xps/filter/filters/layout/sheets/grid_placement.h"
#include "xps/filter/filters/layout/sheets/nup_grid.h"
#include "xps/filter/filters/layout/sheets/source_page.h"
#include "xps/filter/framework/exception.h"

using layout_test::Nin1;
using layout_test::PlacedContent;
using xps_test::ComRef;
using xps_test::FakeFixedPage;
using xps_test::MarkupElement;
using xps_test::RecordingConsumer;
using xps_test::SentKind;

namespace {

// Letter paper in units of 1/96 inch: 8.5 x 96 = 816 and 11 x 96 = 1056.
constexpr CXDSize kPortrait = {816, 1056};
constexpr CXDSize kLandscape = {1056, 816};
// The margin is the same on all four sides, so a turned sheet has the same margins as the page it
// came from.
constexpr double kMargin = 24;

// For Portrait paper this gives 24, 24 and a size of 768 x 1008.
CXDRect ContentOf(const CXDSize& size) {
  return {kMargin, kMargin, size.width - 2 * kMargin, size.height - 2 * kMargin};
}

// The nin1 record given here belongs to the single page, not to the sheet; the border tests use it
// to give each cell its own border. Left out, it is a default record.
CXDLayoutSettings SettingsOf(int32_t orientation, const CXDNin1Setting& nin1 = {}) {
  CXDLayoutSettings settings;
  settings.orientation = orientation;
  settings.nin1 = nin1;
  return settings;
}

// Owns what the sheets point to. Sheets are locals of the test bodies, so they are gone before the
// fixture's members are destroyed.
class NupPageTest : public testing::Test {
 protected:
  // Page number n of the job: a part with a coloured body, on paper of size.
  std::unique_ptr<CXDPage> SourcePage(int n,
                                      const CXDSize& size = kPortrait,
                                      const std::string& ticket = {}) {
    // The number is written as a single digit, so n has to stay between 0 and 9.
    std::u16string uri = u"/Documents/1/Pages/" + std::u16string(1, u'0' + n) + u".fpage";
    ComRef<FakeFixedPage> part = layout_test::PagePart(uri, ticket);
    // The extra reference lets a test change a part after its page has moved into a sheet.
    parts_.push_back(part);
    return std::make_unique<CXDSourcePage>(size, ContentOf(size), part);
  }

  // Adds count pages of the orientation; every add must succeed.
  void Fill(CXDNupPage* sheet, int count, int32_t orientation, const CXDNin1Setting& cell = {}) {
    // Numbering starts at 1 on each call, so filling one sheet in two calls repeats part names.
    for (int n = 1; n <= count; ++n) {
      std::unique_ptr<CXDPage> page =
          SourcePage(n, orientation == kOrientationPortrait ? kPortrait : kLandscape);
      // A failed assertion in a helper leaves only the helper; the calling test goes on with a
      // sheet that is not full.
      ASSERT_EQ(sheet->AddPage(page, SettingsOf(orientation, cell)), S_OK) << "page " << n;
      // An accepted page leaves the caller's pointer empty, because the sheet owns it from then
      // on.
      EXPECT_FALSE(page);
    }
  }

  static CXDSize SizeOf(CXDPage* page) {
    CXDSize size;
    page->GetSize(&size);
    return size;
  }

  // The sheet part's markup, parsed.
  MarkupElement WrittenSheet(const std::u16string& name) {
    MarkupElement tree;
    // Markup that does not parse is recorded as a failure with its text, and the tree is still
    // returned, so callers check the number of children before they index.
    EXPECT_TRUE(xps_test::ParseMarkupTree(consumer_->NewPartContent(name), &tree))
        << consumer_->NewPartContent(name);
    return tree;
  }

  CXDFilterHelper helper_;
  // Selects how far the border lines are drawn inside the printable area: 0 gives 0.32 and 1 gives
  // 0.16, as the border test shows.
  int resolution_ = 0;
  ComRef<RecordingConsumer> consumer_ = RecordingConsumer::Create();
  // In the order the pages were made, so the last entry is the part of the newest page.
  std::vector<ComRef<FakeFixedPage>> parts_;
};

// One page is enough to settle the paper, its orientation, the printable area and the page format.
// For the turned types the sheet is the page's paper laid the other way: a 1056 x 816 sheet for
// 2in1 with Portrait pages.
TEST_F(NupPageTest, TheFirstPageFixesTheSheet) {
  const struct {
    const char* label;
    int32_t type;
    int32_t orientation;
    CXDSize sheet;
    int32_t sheetOrientation;
    int columns;
    int rows;
  } cases[] = {
      {"4in1 Portrait", kNin1Type4in1, kOrientationPortrait, kPortrait, kOrientationPortrait, 2, 2},
      {"9in1 Landscape", kNin1Type9in1, kOrientationLandscape, kLandscape, kOrientationLandscape, 3,
       3},
      // The cells of 2in1 and 6in1 are turned: Portrait pages on a Landscape sheet.
      {"2in1 Portrait", kNin1Type2in1, kOrientationPortrait, kLandscape, kOrientationLandscape, 2,
       1},
      {"2in1 Landscape", kNin1Type2in1, kOrientationLandscape, kPortrait, kOrientationPortrait, 1,
       2},
      {"6in1 Portrait", kNin1Type6in1, kOrientationPortrait, kLandscape, kOrientationLandscape, 3,
       2},
      {"6in1 Landscape", kNin1Type6in1, kOrientationLandscape, kPortrait, kOrientationPortrait, 2,
       3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    CXDNupPage sheet(Nin1(c.type), &helper_, &resolution_);
    // An empty sheet is not ready.
    EXPECT_FALSE(sheet.IsReady());
    Fill(&sheet, 1, c.orientation);
    // The constructor used here is given no orientation, so the sheet takes it from the settings
    // of its first page.
    EXPECT_TRUE(sheet.TakesOrientationFromSettings());
    // The grid keeps the orientation of the pages, while the sheet orientation describes the
    // paper. The two differ exactly for 2in1 and 6in1 here.
    EXPECT_EQ(sheet.GetGridOrientation(), c.orientation);
    EXPECT_EQ(sheet.GetSheetOrientation(), c.sheetOrientation);
    const CXDSize size = SizeOf(&sheet);
    EXPECT_EQ(size.width, c.sheet.width);
    EXPECT_EQ(size.height, c.sheet.height);
    CXDRect content;
    sheet.GetContentRect(&content);
    EXPECT_EQ(content.width, c.sheet.width - 2 * kMargin);
    CXDPageFormat format;
    ASSERT_EQ(sheet.GetPageFormat(&format), S_OK);
    EXPECT_EQ(format.orientation, c.sheetOrientation);
    EXPECT_EQ(format.portrait, c.sheetOrientation == kOrientationPortrait ? 1 : 0);
    // The sheet fills up to its cells and takes no more.
    Fill(&sheet, c.columns * c.rows - 1, c.orientation);
    EXPECT_TRUE(sheet.IsReady());
    // For 6in1 that is the first page plus the 5 added afterwards.
    EXPECT_EQ(sheet.GetPageCount(), c.columns * c.rows);
    std::unique_ptr<CXDPage> extra = SourcePage(9);
    // Refusal must not take the page: the caller needs it to start the next sheet.
    EXPECT_EQ(sheet.AddPage(extra, SettingsOf(c.orientation)), E_FAIL);
    EXPECT_TRUE(extra) << "a page the sheet refuses stays with the caller";
  }
}

// The page hook asks each next sheet for the orientation of the sheet before it: every
// sheet of a job comes out like the first, also where the cells are turned.
TEST_F(NupPageTest, ASheetRequestedInThePreviousSheetsOrientationComesOutTheSame) {
  for (int32_t type : {kNin1Type2in1, kNin1Type4in1, kNin1Type6in1, kNin1Type16in1}) {
    for (int32_t orientation : {kOrientationPortrait, kOrientationLandscape}) {
      SCOPED_TRACE(testing::Message() << "type " << type << " orientation " << orientation);
      CXDNupPage first(Nin1(type), &helper_, &resolution_);
      Fill(&first, 1, orientation);
      // The next sheet is given the paper's orientation, not the grid's. For 2in1 with Portrait
      // pages that is Landscape, and the sheet has to work back to a Portrait grid; if it took the
      // value as the grid's orientation, the pages would be turned and the second sheet would not
      // match the first.
      CXDNupPage next(Nin1(type), first.GetSheetOrientation(), &helper_, &resolution_);
      Fill(&next, 1, orientation);
      // An orientation passed to the constructor outranks the one in the page settings.
      EXPECT_FALSE(next.TakesOrientationFromSettings());
      EXPECT_EQ(next.GetSheetOrientation(), first.GetSheetOrientation());
      EXPECT_EQ(next.GetGridOrientation(), first.GetGridOrientation());
      EXPECT_EQ(SizeOf(&next).width, SizeOf(&first).width);
      EXPECT_EQ(SizeOf(&next).height, SizeOf(&first).height);
    }
  }
}

TEST_F(NupPageTest, PagesAreTurnedToTheGrid) {
  // A Portrait 4in1 sheet: a Landscape page is turned by 270 degrees, a Portrait page on a
  // Landscape sheet by 90.
  const struct {
    int32_t sheetOrientation;
    int32_t pageOrientation;
    // The expected sign of the second matrix element, the sine of the turn: -1 for 270 degrees and
    // 1 for 90.
    double m12;
  } cases[] = {
      {kOrientationPortrait, kOrientationLandscape, -1},
      {kOrientationLandscape, kOrientationPortrait, 1},
  };
  for (const auto& c : cases) {
    CXDNupPage sheet(Nin1(kNin1Type4in1), c.sheetOrientation, &helper_, &resolution_);
    Fill(&sheet, 2, c.pageOrientation);
    // The sheet is the paper of the page turned, and so is every page on it.
    const CXDSize sheetSize = SizeOf(&sheet);
    // In both cases the paper lies the other way from the pages that were added.
    EXPECT_EQ(sheetSize.width > sheetSize.height, c.sheetOrientation == kOrientationLandscape);
    EXPECT_EQ(sheet.GetSheetOrientation(), c.sheetOrientation);
    // The sheet's pages are its own; their turn shows in the markup.
    ComRef<FakeFixedPage> target = FakeFixedPage::Create(u"/sheet.fpage");
    ComRef<xps_test::FakeWriteStream> stream = xps_test::FakeWriteStream::Create();
    // Writes the sheet as a fragment, not as a whole part, so it has to be wrapped in a root
    // before it can be parsed.
    ASSERT_EQ(sheet.WriteAsCanvas(stream, target, &helper_, 1), S_OK);
    MarkupElement tree;
    ASSERT_TRUE(xps_test::ParseMarkupTree(layout_test::WrapAsSheet(stream->content()), &tree));
    // Three levels down is the element of the first page; its RenderTransform carries the turn.
    const MarkupElement& page = tree.children[0].children[0].children[0];
    const std::string* transform = page.Attribute("RenderTransform");
    ASSERT_NE(transform, nullptr);
    double e[6];
    // Fewer than six numbers would leave part of the array unset, so the test stops here before
    // reading it.
    ASSERT_EQ(std::sscanf(transform->c_str(), "%lf,%lf,%lf,%lf,%lf,%lf", &e[0], &e[1], &e[2], &e[3],
                          &e[4], &e[5]),
              6);
    // A quarter turn leaves nothing in the first element. Of the second only the sign is compared,
    // because its size also depends on the scale.
    EXPECT_NEAR(e[0], 0, 1e-9);
    EXPECT_GT(e[1] * c.m12, 0) << *transform;
  }
}

TEST_F(NupPageTest, APageWhoseRotationDiffersIsTurnedHalfWay) {
  CXDNupPage sheet(Nin1(kNin1Type4in1), &helper_, &resolution_);
  Fill(&sheet, 1, kOrientationPortrait);
  CXDLayoutSettings upsideDown = SettingsOf(kOrientationPortrait);
  // The first page was added without this setting, and it is the first page that later ones are
  // compared with.
  upsideDown.rotate180 = 1;
  std::unique_ptr<CXDPage> page = SourcePage(2);
  // Taken before the page is added, since AddPage empties the pointer. It stays valid as long as
  // the sheet, which owns the page, is alive.
  CXDPage* raw = page.get();
  ASSERT_EQ(sheet.AddPage(page, upsideDown), S_OK);
  CXDMatrix m;
  raw->GetMatrix(&m);
  double e[6];
  m.GetElements(e);
  EXPECT_NEAR(e[0], -1, 1e-12);
  // Turning by 180 degrees maps x to -x, so the page is moved back by its width of 816: the left
  // edge lands at 816 and the right edge at 0.
  EXPECT_NEAR(e[4], 816, 1e-9);
}

TEST_F(NupPageTest, SheetsRefuseWhatTheyCannotHold) {
  CXDNupPage sheet(Nin1(kNin1Type4in1), &helper_, &resolution_);
  std::unique_ptr<CXDPage> none;
  EXPECT_EQ(sheet.AddPage(none, SettingsOf(kOrientationPortrait)), E_POINTER);
  // Neither type has grid cells, so no page fits on such a sheet, and the refused page stays with
  // the caller.
  for (CXDNin1Setting nin1 : {Nin1(kNin1TypePoster22), Nin1(kNin1TypeBooklet)}) {
    CXDNupPage poster(nin1, &helper_, &resolution_);
    std::unique_ptr<CXDPage> page = SourcePage(1);
    EXPECT_EQ(poster.AddPage(page, SettingsOf(kOrientationPortrait)), E_FAIL);
    EXPECT_TRUE(page);
  }
  CXDNin1Setting off = Nin1(kNin1Type4in1);
  // The type alone would allow four pages; switching the record off leaves the sheet without
  // cells.
  off.enabled = 0;
  CXDNupPage unused(off, &helper_, &resolution_);
  std::unique_ptr<CXDPage> page = SourcePage(1);
  EXPECT_EQ(unused.AddPage(page, SettingsOf(kOrientationPortrait)), E_FAIL);
  // Arranging a sheet that took no page fails instead of quietly doing nothing.
  EXPECT_EQ(unused.Arrange(), E_FAIL);
  CXDWideString borders;
  EXPECT_EQ(unused.BuildBorderMarkup(&borders), E_FAIL);
  // The missing output is reported as such even on a sheet that has no grid to draw.
  EXPECT_EQ(unused.BuildBorderMarkup(nullptr), E_POINTER);
  // The sheet cannot work without its helper or its resolution, so a null for either one ends
  // construction with an exception.
  EXPECT_THROW(CXDNupPage(Nin1(kNin1Type4in1), nullptr, &resolution_), CXDException);
  EXPECT_THROW(CXDNupPage(Nin1(kNin1Type4in1), &helper_, nullptr), CXDException);
}

// Three pages on four cells show that a partly filled sheet is arranged by the same order as a
// full one. The fourth cell, at the lower left, stays empty.
TEST_F(NupPageTest, ArrangePlacesThePagesOnTheGrid) {
  CXDNupPage sheet(Nin1(kNin1Type4in1, kNin1OrderUpperRightColumns), &helper_, &resolution_);
  std::vector<CXDPage*> pages;
  for (int n = 1; n <= 3; ++n) {
    std::unique_ptr<CXDPage> page = SourcePage(n);
    // The plain pointers are kept so that the pages can be examined after the sheet has taken them
    // over.
    pages.push_back(page.get());
    ASSERT_EQ(sheet.AddPage(page, SettingsOf(kOrientationPortrait)), S_OK);
  }
  ASSERT_EQ(sheet.Arrange(), S_OK);
  // Upper right, by columns: page 1 top right, 2 bottom right, 3 top left.
  const CXDRect content = ContentOf(kPortrait);
  // The middle of the printable area is 24 + 384 = 408 across and 24 + 504 = 528 down, which is
  // where the four cells meet.
  const double middleX = content.x + content.width / 2;
  const double middleY = content.y + content.height / 2;
  EXPECT_GT(PlacedContent(pages[0]).x, middleX);
  EXPECT_LT(PlacedContent(pages[0]).y, middleY);
  EXPECT_GT(PlacedContent(pages[1]).y, middleY);
  EXPECT_GT(PlacedContent(pages[1]).x, middleX);
  // The right edge is compared here, so the whole page has to lie in the left column, not just its
  // corner.
  EXPECT_LT(PlacedContent(pages[2]).x + PlacedContent(pages[2]).width, middleX);
}

// A placement set on the sheet is used in place of the grid.
TEST_F(NupPageTest, ASetPlacementPlacesThePages) {
  struct CountingPlacement : CXDPlacement {
    HRESULT Place(const std::vector<CXDPage*>& pages) override {
      placed = pages.size();
      // S_FALSE counts as success but differs from S_OK, so the test can tell that Arrange hands
      // back the result of this placement.
      return S_FALSE;
    }
    size_t placed = 0;
  } placement;
  CXDNupPage sheet(Nin1(kNin1Type4in1), &helper_, &resolution_);
  Fill(&sheet, 2, kOrientationPortrait);
  // The sheet is handed only the address; the placement is declared before the sheet and therefore
  // outlives it.
  ASSERT_EQ(sheet.SetPlacement(&placement), S_OK);
  EXPECT_EQ(sheet.Arrange(), S_FALSE);
  // The placement receives the two pages that were added, with no entries for the two empty cells.
  EXPECT_EQ(placement.placed, 2u);
}

TEST_F(NupPageTest, BordersFollowEachPagesOwnSettings) {
  CXDNin1Setting frame = Nin1(kNin1Type4in1);
  // A border is asked for but borderType is left alone, which gives a full frame; the record below
  // sets it to 1 for inner lines only.
  frame.border = 1;
  CXDNin1Setting line = frame;
  line.borderType = 1;
  const CXDNin1Setting none = Nin1(kNin1Type4in1);
  const struct {
    const char* label;
    std::vector<CXDNin1Setting> cells;
    // A 2x2 grid has 12 edges, 4 of them inner. Three frames draw 10, because only the two outer
    // edges of the fourth cell are missing; its inner edges belong to its neighbours.
    int segments;
  } cases[] = {
      {"four framed cells", {frame, frame, frame, frame}, 12},
      {"four lined cells", {line, line, line, line}, 4},
      // The cell without a page gets no border of its own.
      {"three framed pages of four", {frame, frame, frame}, 10},
      {"one framed cell", {none, frame, none, none}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    CXDNupPage sheet(Nin1(kNin1Type4in1), &helper_, &resolution_);
    // One page is added per call, so that each can carry its own border settings.
    for (const CXDNin1Setting& cell : c.cells)
      Fill(&sheet, 1, kOrientationPortrait, cell);
    CXDWideString borders;
    ASSERT_EQ(sheet.BuildBorderMarkup(&borders), S_OK);
    const std::u16string text(borders.GetBuffer());
    size_t segments = 0;
    // Every segment begins with its own move command, so counting those counts the segments.
    for (size_t at = text.find(u"M "); at != std::u16string::npos; at = text.find(u"M ", at + 1))
      ++segments;
    EXPECT_EQ(segments, static_cast<size_t>(c.segments));
    EXPECT_EQ(text.rfind(u"><Path Stroke=\"#000000\" StrokeThickness=\"0.320000\"", 0), 0u);
  }

  // No border anywhere: the text stays as it was.
  CXDNupPage plain(Nin1(kNin1Type4in1), &helper_, &resolution_);
  Fill(&plain, 4, kOrientationPortrait, none);
  // Some text is put in first to show that success without any border leaves the output alone
  // instead of clearing it.
  CXDWideString untouched(u"kept");
  ASSERT_EQ(plain.BuildBorderMarkup(&untouched), S_OK);
  EXPECT_TRUE(untouched.Equals(u"kept"));
}

// With an inset of 0.32 the lines span 24.32 to 1031.68 across. Half of that width is 503.68, so
// the first of two cells ends at 24.32 + 503.68 = 528. The smaller inset of 0.16 moves the corner
// to 24.16.
TEST_F(NupPageTest, BordersLieThePrinterMarginInsideTheSheetsPrintableArea) {
  CXDNin1Setting frame = Nin1(kNin1Type2in1, kNin1OrderLeftToRight);
  frame.border = 1;
  CXDNupPage sheet(frame, &helper_, &resolution_);
  // A single page on a sheet for two is enough: borders can be built before the sheet is full.
  Fill(&sheet, 1, kOrientationPortrait, frame);
  CXDWideString at600;
  ASSERT_EQ(sheet.BuildBorderMarkup(&at600), S_OK);
  // The sheet is Landscape: its printable area starts at 24,24 and is 1008 wide.
  EXPECT_NE(std::u16string(at600.GetBuffer()).find(u"M 24.320000,24.320000 L 528.000000,24.320000"),
            std::u16string::npos)
      << std::u16string(at600.GetBuffer()).size();
  // The resolution is read when the lines are drawn.
  resolution_ = 1;
  CXDWideString at1200;
  ASSERT_EQ(sheet.BuildBorderMarkup(&at1200), S_OK);
  EXPECT_NE(std::u16string(at1200.GetBuffer()).find(u"M 24.160000,24.160000"),
            std::u16string::npos);
}

TEST_F(NupPageTest, WritesOneFixedPageWithACanvasPerPageAndTheBorders) {
  CXDNin1Setting frame = Nin1(kNin1Type4in1);
  frame.border = 1;
  CXDNupPage sheet(frame, &helper_, &resolution_);
  Fill(&sheet, 3, kOrientationPortrait, frame);
  // Write creates the sheet's part, fills it and then sends it; the checks below follow these
  // steps through the consumer's records.
  ASSERT_EQ(sheet.Write(consumer_), S_OK);

  ASSERT_EQ(consumer_->newParts().size(), 1u) << "no ticket: the pages have none";
  const std::u16string name = consumer_->newParts()[0].uri;
  EXPECT_EQ(name.rfind(u"ZOLayout_FP_", 0), 0u);
  ASSERT_EQ(consumer_->sent().size(), 1u);
  EXPECT_EQ(consumer_->sent()[0].kind, SentKind::FixedPage);
  // What was sent has to be the part just created, not one of the source pages.
  EXPECT_EQ(consumer_->sent()[0].uri, name);
  EXPECT_TRUE(consumer_->AllWriteStreamsClosed());

  const std::string content = consumer_->NewPartContent(name);
  // Finding the text at position 0 means the content starts with it. The clip value itself is left
  // out of the comparison.
  EXPECT_EQ(
      content.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?><FixedPage Width=\"816.000000\" "
                    "Height=\"1056.000000\" xmlns=\"http://schemas.microsoft.com/xps/2005/06\" "
                    "xml:lang=\"und\"><Canvas Clip=",
                    0),
      0u)
      << content;
  const MarkupElement tree = WrittenSheet(name);
  ASSERT_EQ(tree.children.size(), 1u);
  const MarkupElement& canvas = tree.children[0];
  EXPECT_EQ(canvas.name, "Canvas");
  // The count has to be right before the children are indexed below.
  ASSERT_EQ(canvas.children.size(), 4u) << "three pages and the borders";
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(canvas.children[k].name, "Canvas");
    // The transform is what moves and scales the page into its cell.
    EXPECT_NE(canvas.children[k].Attribute("RenderTransform"), nullptr);
    ASSERT_EQ(canvas.children[k].children.size(), 1u);
    EXPECT_EQ(canvas.children[k].children[0].name, "Path");
  }
  // The borders come last, and since later elements are painted over earlier ones, the lines stay
  // visible on top of the pages.
  EXPECT_EQ(canvas.children[3].name, "Path");
  EXPECT_NE(canvas.children[3].Attribute("Data"), nullptr);

  // The sheet holds the new part, and the pages' resources are attached to it once.
  IFixedPage* held = nullptr;
  sheet.GetFixedPage(&held);
  EXPECT_EQ(xps_test::PartUri(held), name);
  const auto* written = static_cast<FakeFixedPage*>(held);
  // At least one resource has to be there before the first one is read.
  ASSERT_GE(written->resources().size(), 1u);
  EXPECT_EQ(written->resources()[0].uri, u"/Resources/font.ttf");
}

// Only the first page has a ticket, so a colour setting in the sheet's ticket can come from
// nowhere else.
TEST_F(NupPageTest, TheSheetsTicketStartsFromItsFirstPagesOwn) {
  const std::string ticket = xps_test::TicketXml(xps_test::PskFeature("PageOutputColor", "Color"));
  CXDNupPage sheet(Nin1(kNin1Type2in1, kNin1OrderLeftToRight), &helper_, &resolution_);
  std::unique_ptr<CXDPage> first = SourcePage(1, kPortrait, ticket);
  std::unique_ptr<CXDPage> second = SourcePage(2);
  ASSERT_EQ(sheet.AddPage(first, SettingsOf(kOrientationPortrait)), S_OK);
  ASSERT_EQ(sheet.AddPage(second, SettingsOf(kOrientationPortrait)), S_OK);
  // Asks for the orientation to be written into the ticket, where it has to be that of the turned
  // paper, not that of the Portrait pages.
  sheet.AddTicketFlags(TF_ORIENTATION);
  ASSERT_EQ(sheet.Write(consumer_), S_OK);
  ASSERT_EQ(consumer_->newParts().size(), 2u);
  // The sheet's part is created first and its ticket second, hence index 1.
  const std::u16string ticketName = consumer_->newParts()[1].uri;
  EXPECT_EQ(ticketName.rfind(u"ZOLayout_PT_", 0), 0u);
  const std::string written = consumer_->NewPartContent(ticketName);
  EXPECT_NE(written.find("PageOutputColor"), std::string::npos);
  // The sheet's format: its paper is Landscape.
  EXPECT_NE(written.find("psk:Landscape"), std::string::npos) << written;
  IFixedPage* held = nullptr;
  sheet.GetFixedPage(&held);
  // The ticket also has to be attached to the sheet's own part, not merely created.
  EXPECT_EQ(xps_test::PartUri(static_cast<FakeFixedPage*>(held)->ticket()), ticketName);
}

// A sheet without pages is not written; one whose first page is blank takes its ticket
// from the first page that has a part, or, with none, starts from an empty ticket.
TEST_F(NupPageTest, SheetsWithoutPagesOrWithABlankFirstPage) {
  CXDNupPage empty(Nin1(kNin1Type4in1), &helper_, &resolution_);
  // The failure comes before anything reaches the consumer: no part is created and nothing is
  // sent.
  EXPECT_EQ(empty.Write(consumer_), E_FAIL);
  EXPECT_TRUE(consumer_->newParts().empty());
  EXPECT_TRUE(consumer_->sent().empty());

  const std::string ticket = xps_test::TicketXml(xps_test::PskFeature("PageOutputColor", "Color"));
  CXDNupPage blankFirst(Nin1(kNin1Type4in1), &helper_, &resolution_);
  // A blank page has no part behind it and so no ticket to offer.
  std::unique_ptr<CXDPage> blank = std::make_unique<CXDBlankPage>(kPortrait, ContentOf(kPortrait));
  std::unique_ptr<CXDPage> page = SourcePage(2, kPortrait, ticket);
  ASSERT_EQ(blankFirst.AddPage(blank, SettingsOf(kOrientationPortrait)), S_OK);
  ASSERT_EQ(blankFirst.AddPage(page, SettingsOf(kOrientationPortrait)), S_OK);
  ASSERT_EQ(blankFirst.Write(consumer_), S_OK);
  ASSERT_EQ(consumer_->newParts().size(), 2u);
  EXPECT_NE(consumer_->NewPartContent(consumer_->newParts()[1].uri).find("PageOutputColor"),
            std::string::npos);

  // A fresh consumer, because the first one already holds the parts of the sheet written above.
  ComRef<RecordingConsumer> second = RecordingConsumer::Create();
  CXDNupPage allBlank(Nin1(kNin1Type4in1), &helper_, &resolution_);
  for (int i = 0; i < 2; ++i) {
    std::unique_ptr<CXDPage> cell = std::make_unique<CXDBlankPage>(kPortrait, ContentOf(kPortrait));
    ASSERT_EQ(allBlank.AddPage(cell, SettingsOf(kOrientationPortrait)), S_OK);
  }
  // Gives the sheet something to write into its ticket, although no page supplies one to start
  // from.
  allBlank.AddTicketFlags(TF_INSERT_BLANK);
  ASSERT_EQ(allBlank.Write(second), S_OK);
  ASSERT_EQ(second->sent().size(), 1u);
  // The order of creation matters to the check below, which reads the changed ticket from index 2.
  ASSERT_EQ(second->newParts().size(), 3u) << "the sheet, its empty ticket and the changed one";
  // The changed ticket takes the empty one's name.
  EXPECT_NE(second->newParts()[2].stream->content().find("zo:BlankPage"), std::string::npos);
}

TEST_F(NupPageTest, ASheetThatCannotBeWrittenIsNotSent) {
  CXDNupPage sheet(Nin1(kNin1Type4in1), &helper_, &resolution_);
  Fill(&sheet, 2, kOrientationPortrait);
  // The part can still be created, but writing to it fails. Write has to return that same code and
  // stop before sending.
  consumer_->FailNewPartWrites(E_ACCESSDENIED);
  EXPECT_EQ(sheet.Write(consumer_), E_ACCESSDENIED);
  EXPECT_TRUE(consumer_->sent().empty());

  ComRef<RecordingConsumer> refusing = RecordingConsumer::Create();
  // Here the part is written and only the first send fails, so the error comes from the last step.
  refusing->FailSendAt(0, E_ABORT);
  CXDNupPage other(Nin1(kNin1Type4in1), &helper_, &resolution_);
  Fill(&other, 1, kOrientationPortrait);
  EXPECT_EQ(other.Write(refusing), E_ABORT);

  // A page whose markup does not parse fails the sheet.
  CXDNupPage broken(Nin1(kNin1Type4in1), &helper_, &resolution_);
  Fill(&broken, 2, kOrientationPortrait);
  // Replaces the second page's content with a tag that is never closed. The page is already on the
  // sheet, so this shows that the markup is read when the sheet is written, not when the page is
  // added.
  parts_.back()->SetContent("<FixedPage");
  ComRef<RecordingConsumer> third = RecordingConsumer::Create();
  // Any failure code will do here, since it comes from reading the broken markup.
  EXPECT_TRUE(FAILED(broken.Write(third)));
  EXPECT_TRUE(third->sent().empty());
  EXPECT_EQ(broken.Write(nullptr), E_POINTER);
}

// A quarter turn of a sheet that already has its paper swaps width and height, and the page format
// has to follow.
TEST_F(NupPageTest, TurningTheSheetTurnsItsPaper) {
  CXDNupPage sheet(Nin1(kNin1Type4in1), &helper_, &resolution_);
  Fill(&sheet, 1, kOrientationPortrait);
  ASSERT_EQ(sheet.Rotate90(0), S_OK);
  EXPECT_EQ(sheet.GetSheetOrientation(), kOrientationLandscape);
  EXPECT_EQ(SizeOf(&sheet).width, 1056);
  CXDPageFormat format;
  ASSERT_EQ(sheet.GetPageFormat(&format), S_OK);
  EXPECT_EQ(format.portrait, 0);
  // An argument that is not accepted must leave the sheet as the earlier turn left it, which the
  // next check confirms.
  EXPECT_EQ(sheet.Rotate90(5), E_INVALIDARG);
  EXPECT_EQ(sheet.GetSheetOrientation(), kOrientationLandscape);
  EXPECT_EQ(sheet.GetPageFormat(nullptr), E_POINTER);
}

}  // namespace
