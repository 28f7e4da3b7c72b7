#include "xps/filter/filters/layout/sheets/spread_page.h"

#include <algorithm>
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
#include "xps/filter/filters/layout/settings/ticket_flags.h"
#include "xps/filter/filters/layout/sheets/source_page.h"
#include "xps/filter/framework/exception.h"

using layout_test::Contains;
using layout_test::PlacedContent;
using xps_test::ComRef;
using xps_test::FakeFixedPage;
using xps_test::MarkupElement;
using xps_test::RecordingConsumer;

namespace {

// The default paper, A4 at 600 dpi, in XPS units: 4960 x 7015 dots with margins of 100.
constexpr CXDSize kA4 = {793.6, 1122.4};
constexpr CXDRect kA4Content = {16, 16, 761.6, 1090.4};
constexpr double kTolerance = 1e-9;

CXDSize Oriented(const CXDSize& size, int32_t orientation) {
  return orientation == kOrientationPortrait ? size : CXDSize{size.height, size.width};
}

CXDRect Oriented(const CXDRect& r, int32_t orientation) {
  return orientation == kOrientationPortrait ? r : CXDRect{r.y, r.x, r.height, r.width};
}

CXDLayoutSettings BookletSettings(int32_t orientation, int32_t binding, int32_t border = 0) {
  CXDLayoutSettings settings;
  settings.orientation = orientation;
  settings.duplex.type = kDuplexBooklet;
  settings.duplex.bookletBindingType = binding;
  settings.duplex.bookletBorder = border;
  return settings;
}

class SpreadPageTest : public testing::Test {
 protected:
  std::unique_ptr<CXDPage> JobPage(int32_t orientation) {
    ComRef<FakeFixedPage> part = layout_test::PagePart(
        u"/Documents/1/Pages/" + std::u16string(1, u'a' + static_cast<char16_t>(parts_.size())) +
        u".fpage");
    parts_.push_back(part);
    return std::make_unique<CXDSourcePage>(Oriented(kA4, orientation),
                                           Oriented(kA4Content, orientation), part);
  }

  // Adds a page of the job and keeps a pointer to it for the checks.
  CXDPage* Add(CXDSpreadPage* spread, const CXDLayoutSettings& settings) {
    std::unique_ptr<CXDPage> page = JobPage(settings.orientation);
    CXDPage* raw = page.get();
    EXPECT_EQ(spread->AddPage(page, settings), S_OK);
    return raw;
  }

  // Arranges the spread's pages by writing it as a Canvas; the markup, parsed.
  MarkupElement WriteCanvas(CXDSpreadPage* spread) {
    ComRef<FakeFixedPage> target = FakeFixedPage::Create(u"/spread.fpage");
    ComRef<xps_test::FakeWriteStream> stream = xps_test::FakeWriteStream::Create();
    EXPECT_EQ(spread->WriteAsCanvas(stream, target, &helper_, 1), S_OK);
    MarkupElement tree;
    EXPECT_TRUE(xps_test::ParseMarkupTree(layout_test::WrapAsSheet(stream->content()), &tree))
        << stream->content();
    // The sheet's own Canvas, inside the one that stands for the page around it.
    if (tree.children.size() != 1 || tree.children[0].children.size() != 1) {
      ADD_FAILURE() << "not one Canvas: " << stream->content();
      return {};
    }
    return tree.children[0].children[0];
  }

  CXDFilterHelper helper_;
  int resolution_ = 0;
  std::vector<ComRef<FakeFixedPage>> parts_;
};

// Where the first page of the spread goes, by binding and side: the front's first page
// is the outer page, on the half away from the binding.
TEST_F(SpreadPageTest, TheBindingAndTheSideChooseTheCells) {
  const struct {
    const char* label;
    int32_t orientation;
    int32_t binding;
    int side;
    // Of the first page added: left (or upper) half.
    bool firstInFirstHalf;
  } cases[] = {
      {"left binding, front", kOrientationPortrait, kBookletBindingLeft, 0, false},
      {"left binding, back", kOrientationPortrait, kBookletBindingLeft, 1, true},
      {"right binding, front", kOrientationPortrait, kBookletBindingRight, 0, true},
      {"right binding, back", kOrientationPortrait, kBookletBindingRight, 1, false},
      {"top binding, front", kOrientationLandscape, kBookletBindingTop, 0, false},
      {"top binding, back", kOrientationLandscape, kBookletBindingTop, 1, true},
      {"bottom binding, front", kOrientationLandscape, kBookletBindingBottom, 0, true},
      {"bottom binding, back", kOrientationLandscape, kBookletBindingBottom, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const CXDLayoutSettings settings = BookletSettings(c.orientation, c.binding);
    CXDSpreadPage spread(settings, &helper_, c.side, &resolution_);
    // Two pages of the paper across the fold: the sheet is the paper turned.
    CXDSize size;
    spread.GetSize(&size);
    const CXDSize paper = Oriented(kA4, c.orientation);
    EXPECT_DOUBLE_EQ(size.width, paper.height);
    EXPECT_DOUBLE_EQ(size.height, paper.width);
    CXDPage* first = Add(&spread, settings);
    CXDPage* second = Add(&spread, settings);
    EXPECT_TRUE(spread.IsReady());
    WriteCanvas(&spread);

    CXDRect content;
    spread.GetContentRect(&content);
    const bool across = c.orientation == kOrientationPortrait;
    const CXDRect firstHalf =
        across ? CXDRect{content.x, content.y, content.width / 2, content.height}
               : CXDRect{content.x, content.y, content.width, content.height / 2};
    CXDRect secondHalf = firstHalf;
    (across ? secondHalf.x : secondHalf.y) += across ? content.width / 2 : content.height / 2;
    const CXDRect a = PlacedContent(first);
    const CXDRect b = PlacedContent(second);
    EXPECT_TRUE(Contains(c.firstInFirstHalf ? firstHalf : secondHalf, a, 1e-6))
        << a.x << "," << a.y << " " << a.width << "x" << a.height;
    EXPECT_TRUE(Contains(c.firstInFirstHalf ? secondHalf : firstHalf, b, 1e-6))
        << b.x << "," << b.y << " " << b.width << "x" << b.height;
    // Each page nearly fills its half one way: the placement's grid is the sheet's (two
    // halves across a grid of the other direction would leave them at a third).
    EXPECT_GT(std::max(a.width / firstHalf.width, a.height / firstHalf.height), 0.9);
    EXPECT_NEAR(a.width, b.width, kTolerance);
  }
}

// Pages that are themselves turned 2in1 sheets keep the paper and are stacked.
TEST_F(SpreadPageTest, TwoUpPagesAreStackedOnThePaper) {
  CXDLayoutSettings settings = BookletSettings(kOrientationPortrait, kBookletBindingTop);
  settings.nin1.enabled = 1;
  settings.nin1.type = kNin1Type2in1;
  CXDSpreadPage spread(settings, &helper_, 0, &resolution_);
  CXDSize size;
  spread.GetSize(&size);
  EXPECT_DOUBLE_EQ(size.width, kA4.width);
  EXPECT_DOUBLE_EQ(size.height, kA4.height);
  // A 2in1 sheet of this paper is Landscape.
  CXDLayoutSettings sheetSettings = settings;
  sheetSettings.orientation = kOrientationLandscape;
  CXDPage* first = Add(&spread, sheetSettings);
  CXDPage* second = Add(&spread, sheetSettings);
  WriteCanvas(&spread);
  const CXDRect a = PlacedContent(first);
  const CXDRect b = PlacedContent(second);
  // Top binding, front: the first page in the lower half.
  EXPECT_GT(a.y, b.y + b.height - 1e-6);
  EXPECT_GT(a.width, a.height);
}

TEST_F(SpreadPageTest, BlankCellsTakeTheirPlaceAndGetNoFrame) {
  const CXDLayoutSettings settings = BookletSettings(kOrientationPortrait, kBookletBindingLeft, 1);
  CXDSpreadPage blanks(settings, &helper_, 0, &resolution_);
  ASSERT_EQ(blanks.AddBlankCell(), S_OK);
  ASSERT_EQ(blanks.AddBlankCell(), S_OK);
  EXPECT_TRUE(blanks.IsReady());
  EXPECT_TRUE(blanks.IsAllBlank());
  EXPECT_EQ(blanks.AddBlankCell(), E_FAIL);
  CXDWideString frames(u"old");
  ASSERT_EQ(blanks.BuildFrameMarkup(&frames), S_OK);
  EXPECT_EQ(frames.GetLength(), 0);
  // The spread's Canvas holds the inner sheet's, and nothing inside it.
  const MarkupElement canvas = WriteCanvas(&blanks);
  ASSERT_EQ(canvas.children.size(), 1u);
  EXPECT_TRUE(canvas.children[0].children.empty());

  CXDSpreadPage mixed(settings, &helper_, 0, &resolution_);
  ASSERT_EQ(mixed.AddBlankCell(), S_OK);
  CXDPage* page = Add(&mixed, settings);
  EXPECT_FALSE(mixed.IsAllBlank());
  const MarkupElement written = WriteCanvas(&mixed);
  // The inner sheet with the page, then one frame: around the page.
  ASSERT_EQ(written.children.size(), 2u);
  EXPECT_EQ(written.children[1].name, "Path");
  EXPECT_EQ(*written.children[1].Attribute("Stroke"), "#FF000000");
  EXPECT_EQ(*written.children[1].Attribute("StrokeThickness"), "0.320000");
  double x0, y0, x1, y1, x2, y2, x3, y3;
  ASSERT_EQ(std::sscanf(written.children[1].Attribute("Data")->c_str(),
                        "M %lf,%lf L %lf,%lf L %lf,%lf L %lf,%lf z", &x0, &y0, &x1, &y1, &x2, &y2,
                        &x3, &y3),
            8);
  EXPECT_TRUE(Contains({x0, y0, x2 - x0, y2 - y0}, PlacedContent(page), 1e-6));
  // The page is the second added: left binding, front: it is in the left half.
  CXDRect content;
  mixed.GetContentRect(&content);
  EXPECT_LT(x2, content.x + content.width / 2 + 1e-6);

  // Without a booklet border no frame is drawn.
  CXDSpreadPage plain(BookletSettings(kOrientationPortrait, kBookletBindingLeft, 0), &helper_, 0,
                      &resolution_);
  Add(&plain, settings);
  Add(&plain, settings);
  EXPECT_EQ(WriteCanvas(&plain).children.size(), 1u);
}

TEST_F(SpreadPageTest, TheGutterGoesToTheCellTheNextPageFills) {
  const CXDLayoutSettings settings = BookletSettings(kOrientationPortrait, kBookletBindingRight);
  CXDSpreadPage plain(settings, &helper_, 0, &resolution_);
  CXDPage* plainFirst = Add(&plain, settings);
  CXDPage* plainSecond = Add(&plain, settings);
  WriteCanvas(&plain);

  CXDSpreadPage shifted(settings, &helper_, 0, &resolution_);
  ASSERT_EQ(shifted.SetCellGutter(30, 0), S_OK);
  CXDPage* first = Add(&shifted, settings);
  CXDPage* second = Add(&shifted, settings);
  ASSERT_EQ(shifted.SetCellGutter(30, 0), S_OK) << "a full spread ignores it";
  WriteCanvas(&shifted);
  // Right binding, front: the first page on the left, moved away from the fold.
  EXPECT_NEAR(PlacedContent(first).x, PlacedContent(plainFirst).x - 30, kTolerance);
  EXPECT_NEAR(PlacedContent(second).x, PlacedContent(plainSecond).x, kTolerance);
}

TEST_F(SpreadPageTest, WritesOneFixedPageWithItsTicketInPlace) {
  const CXDLayoutSettings settings = BookletSettings(kOrientationPortrait, kBookletBindingLeft, 1);
  CXDSpreadPage spread(settings, &helper_, 1, &resolution_);
  Add(&spread, settings);
  ASSERT_EQ(spread.AddBlankCell(), S_OK);
  spread.AddTicketFlags(TF_INSERT_BLANK);
  ComRef<RecordingConsumer> consumer = RecordingConsumer::Create();
  ASSERT_EQ(spread.Write(consumer), S_OK);
  ASSERT_EQ(consumer->sent().size(), 1u);
  const std::u16string name = consumer->sent()[0].uri;
  EXPECT_EQ(name.rfind(u"ZOLayout_FP_", 0), 0u);
  MarkupElement tree;
  ASSERT_TRUE(xps_test::ParseMarkupTree(consumer->NewPartContent(name), &tree));
  EXPECT_EQ(*tree.Attribute("Width"), "1122.400000");
  EXPECT_EQ(*tree.Attribute("Height"), "793.600000");
  ASSERT_EQ(tree.children.size(), 1u);
  ASSERT_EQ(tree.children[0].children.size(), 2u) << "the inner sheet and one frame";
  EXPECT_EQ(tree.children[0].children[0].children.size(), 1u) << "one page, one blank";
  // The ticket starts from an empty one, the spread having none of its own.
  ASSERT_EQ(consumer->newParts().size(), 3u);
  EXPECT_NE(consumer->newParts()[2].stream->content().find("zo:BlankPage"), std::string::npos);
  IFixedPage* held = nullptr;
  spread.GetFixedPage(&held);
  EXPECT_EQ(xps_test::PartUri(held), name);
}

TEST_F(SpreadPageTest, RefusesWhatItCannotHold) {
  const CXDLayoutSettings settings = BookletSettings(kOrientationPortrait, kBookletBindingLeft);
  CXDSpreadPage spread(settings, &helper_, 0, &resolution_);
  std::unique_ptr<CXDPage> none;
  EXPECT_EQ(spread.AddPage(none, settings), E_POINTER);
  Add(&spread, settings);
  Add(&spread, settings);
  std::unique_ptr<CXDPage> third = JobPage(kOrientationPortrait);
  EXPECT_EQ(spread.AddPage(third, settings), E_FAIL);
  EXPECT_TRUE(third);
  EXPECT_EQ(spread.Write(nullptr), E_POINTER);
  CXDWideString frames;
  EXPECT_EQ(spread.BuildFrameMarkup(nullptr), E_FAIL);

  ComRef<RecordingConsumer> failing = RecordingConsumer::Create();
  failing->FailNewPartWrites(E_ACCESSDENIED);
  EXPECT_EQ(spread.Write(failing), E_ACCESSDENIED);
  EXPECT_TRUE(failing->sent().empty());

  EXPECT_THROW(CXDSpreadPage(settings, nullptr, 0, &resolution_), CXDException);
  EXPECT_THROW(CXDSpreadPage(settings, &helper_, 0, nullptr), CXDException);
  const int unknown = 4;
  EXPECT_THROW(CXDSpreadPage(settings, &helper_, 0, &unknown), CXDException);
}

}  // namespace
