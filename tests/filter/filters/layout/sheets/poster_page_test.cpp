/*
 * Checks how a poster splits one source page into n by n enlarged tiles and writes each tile as a
 * fixed page of its own. A poster is built from a source page, PlaceTiles gives each tile its
 * matrix and clip, and Write sends the tiles to a consumer that records them. The first tests read
 * the geometry straight from the tiles, the later ones parse the markup that was sent. The fixture
 * owns the source page, the helper and the resolution, which the posters receive as plain
 * pointers.
 */
#include "xps/filter/filters/layout/sheets/poster_page.h"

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
#include "xps/filter/filters/layout/sheets/source_page.h"
#include "xps/filter/framework/exception.h"

using layout_test::FixedPage;
using xps_test::ComRef;
using xps_test::FakeFixedPage;
using xps_test::MarkupElement;
using xps_test::RecordingConsumer;
using xps_test::SentKind;

namespace {

// The printable area leaves 24 on each side (24 + 768 + 24 = 816, 24 + 1008 + 24 = 1056), so a
// half turn of the paper maps it onto itself. 768 and 1008 both divide evenly by 2, 3 and 4, which
// keeps the expected shares whole numbers.
constexpr CXDSize kPaper = {816, 1056};
constexpr CXDRect kContent = {24, 24, 768, 1008};

CXDNin1Setting Poster(int32_t type, int32_t marginLine = 0) {
  CXDNin1Setting nin1 = layout_test::Nin1(type);
  nin1.posterMarginLine = marginLine;
  return nin1;
}

// Cuts each UTF-16 unit down to one char, which is right only for ASCII text such as the margin
// line's markup.
std::string Narrow(const CXDWideString& text) {
  const std::u16string wide(text.GetBuffer());
  return std::string(wide.begin(), wide.end());
}

class PosterPageTest : public testing::Test {
 protected:
  PosterPageTest() {
    part_ = layout_test::PagePart(
        u"/Documents/1/Pages/1.fpage",
        xps_test::TicketXml(xps_test::PskFeature("PageOutputColor", "Color")));
    source_ = std::make_unique<CXDSourcePage>(kPaper, kContent, part_);
  }

  CXDFilterHelper helper_;
  // Posters get the address of this field, so a test can change the resolution after a poster is
  // built.
  int resolution_ = 0;
  ComRef<FakeFixedPage> part_;
  std::unique_ptr<CXDSourcePage> source_;
  ComRef<RecordingConsumer> consumer_ = RecordingConsumer::Create();
};

// Each tile shows, on its printable area, its share of the page's printable area: put
// back together the shares cover the page's printable area once, row by row.
TEST_F(PosterPageTest, TheTilesPutBackTogetherCoverThePageOnce) {
  for (int32_t type : {kNin1TypePoster22, kNin1TypePoster33, kNin1TypePoster44}) {
    CXDPosterPage poster(source_.get(), Poster(type), &helper_, &resolution_);
    // Relies on the three poster types being consecutive values: the first gives 2, the next 3,
    // the last 4.
    const int n = type - kNin1TypePoster22 + 2;
    SCOPED_TRACE(n);
    ASSERT_EQ(poster.GetTiles().size(), static_cast<size_t>(n * n));
    ASSERT_EQ(poster.PlaceTiles(), S_OK);
    double covered = 0.0;
    std::vector<CXDRect> shares;
    for (int row = 0; row < n; ++row) {
      for (int column = 0; column < n; ++column) {
        // Tiles are stored row by row: with n = 3, row 1 and column 2 is tile 5.
        CXDPage* tile = poster.GetTiles()[static_cast<size_t>(row * n + column)].get();
        // What the tile shows: its clip limited to its printable area on the sheet.
        ASSERT_EQ(tile->ClipToContent(), S_OK);
        CXDRect share;
        tile->GetBounds(&share);
        // For n = 2 the tile in column 1 starts at 24 + 384 = 408.
        EXPECT_NEAR(share.x, kContent.x + column * kContent.width / n, 1e-9);
        EXPECT_NEAR(share.y, kContent.y + row * kContent.height / n, 1e-9);
        EXPECT_NEAR(share.width, kContent.width / n, 1e-9);
        EXPECT_NEAR(share.height, kContent.height / n, 1e-9);
        // Enlarged n times, the share fills the tile's printable area.
        const CXDRect shown = layout_test::MappedRect(tile, share);
        EXPECT_NEAR(shown.x, kContent.x, 1e-9);
        EXPECT_NEAR(shown.y, kContent.y, 1e-9);
        EXPECT_NEAR(shown.width, kContent.width, 1e-9);
        EXPECT_NEAR(shown.height, kContent.height, 1e-9);
        for (const CXDRect& other : shares) {
          CXDRect overlap;
          // Neighbouring shares touch, at x = 408 for n = 2, and a common edge must not count as
          // an overlap.
          EXPECT_FALSE(IntersectRect(&overlap, share, other)) << "tiles overlap";
        }
        shares.push_back(share);
        covered += share.width * share.height;
      }
    }
    // Shares that never overlap and whose areas add up to 768 * 1008 = 774144 can leave no gap in
    // the printable area.
    EXPECT_NEAR(covered, kContent.width * kContent.height, 1e-6);
  }
}

TEST_F(PosterPageTest, ATilesMatrixIsItsEnlargementAndItsMove) {
  // Tile 1 is the top right one, and its share starts at x = 10 + 100 = 110. Doubled that is 220,
  // so a move of -210 brings it back to the margin at 10; vertically 2 * 10 - 10 = 10.
  CXDSourcePage page({220, 320}, {10, 10, 200, 300}, part_);
  CXDPosterPage poster(&page, Poster(kNin1TypePoster22), &helper_, &resolution_);
  ASSERT_EQ(poster.PlaceTiles(), S_OK);
  CXDMatrix m;
  poster.GetTiles()[1]->GetMatrix(&m);
  double e[6];
  m.GetElements(e);
  const double expected[] = {2, 0, 0, 2, -210, -10};
  for (int i = 0; i < 6; ++i)
    EXPECT_DOUBLE_EQ(e[i], expected[i]) << i;
}

TEST_F(PosterPageTest, TakesOverTheSourcePage) {
  source_->AddTicketFlags(TF_INPUT_BIN);
  CXDPageFormat format;
  format.outputTray = 4;
  source_->SetPageFormat(format);
  source_->Scale(0.5);
  CXDPosterPage poster(source_.get(), Poster(kNin1TypePoster33), &helper_, &resolution_);
  int flags = 0;
  poster.GetTicketFlags(&flags);
  EXPECT_EQ(flags, TF_INPUT_BIN);
  CXDPageFormat taken;
  poster.GetPageFormat(&taken);
  EXPECT_EQ(taken.outputTray, 4);
  IFixedPage* held = nullptr;
  poster.GetFixedPage(&held);
  EXPECT_EQ(held, part_.get());
  // The poster's own matrix starts anew; each tile carries the page's.
  CXDMatrix own;
  poster.GetMatrix(&own);
  EXPECT_TRUE(own.IsIdentity());
  CXDMatrix tile;
  // Read without a call to PlaceTiles, so the matrix still shows the page's own scale of 0.5,
  // before the enlargement by 3.
  poster.GetTiles()[0]->GetMatrix(&tile);
  double e[6];
  tile.GetElements(e);
  EXPECT_DOUBLE_EQ(e[0], 0.5);

  // The source page, the helper and the resolution are all required; a constructor has no HRESULT
  // to return, so a null one is reported by an exception.
  EXPECT_THROW(CXDPosterPage(nullptr, Poster(kNin1TypePoster22), &helper_, &resolution_),
               CXDException);
  EXPECT_THROW(CXDPosterPage(source_.get(), Poster(kNin1TypePoster22), nullptr, &resolution_),
               CXDException);
  EXPECT_THROW(CXDPosterPage(source_.get(), Poster(kNin1TypePoster22), &helper_, nullptr),
               CXDException);
}

// The dash array is written as it stands: XPS counts dashes in stroke thicknesses.
TEST_F(PosterPageTest, TheMarginLineRunsThePrinterMarginInsideThePrintableArea) {
  // The line lies 0.32 inside the printable area: left 10 + 0.32, top 20 + 0.32, right 110 - 0.32
  // = 109.68, bottom 70 - 0.32 = 69.68.
  CXDSourcePage page({120, 90}, {10, 20, 100, 50}, part_);
  CXDPosterPage poster(&page, Poster(kNin1TypePoster22, 1), &helper_, &resolution_);
  CXDWideString line;
  ASSERT_EQ(poster.BuildMarginLine(&line), S_OK);
  EXPECT_EQ(Narrow(line),
            "<Path Stroke=\"#000000\" StrokeThickness=\"0.160000\" "
            "StrokeDashArray=\"2.400000 4.800000\" Data=\"M 10.320000,20.320000 L "
            "109.680000,20.320000 L 109.680000,69.680000 L 10.320000,69.680000 z\"/>");
  // The same poster picks up the new value, since it reads the resolution when it builds the line.
  // The inset halves from 0.32 to 0.16 and the dashes halve with it.
  resolution_ = 1;
  ASSERT_EQ(poster.BuildMarginLine(&line), S_OK);
  EXPECT_NE(Narrow(line).find("StrokeDashArray=\"1.200000 2.400000\" Data=\"M 10.160000,20.160000"),
            std::string::npos)
      << Narrow(line);
  EXPECT_EQ(poster.BuildMarginLine(nullptr), E_FAIL);
  resolution_ = 3;
  EXPECT_EQ(poster.BuildMarginLine(&line), E_INVALIDARG);
}

TEST_F(PosterPageTest, WritesEveryTileAsAPageOfItsOwnInRowOrder) {
  for (int32_t marginLine : {1, 0}) {
    SCOPED_TRACE(marginLine);
    // A fresh consumer for each round, so that the count of nine and the index k cover this
    // poster's tiles alone.
    ComRef<RecordingConsumer> consumer = RecordingConsumer::Create();
    CXDPosterPage poster(source_.get(), Poster(kNin1TypePoster33, marginLine), &helper_,
                         &resolution_);
    // The poster's own turn applies after each tile's placement.
    ASSERT_EQ(poster.Rotate180(), S_OK);
    // No PlaceTiles call comes first: Write places the tiles itself.
    ASSERT_EQ(poster.Write(consumer), S_OK);
    ASSERT_EQ(consumer->sent().size(), 9u);
    for (size_t k = 0; k < 9; ++k) {
      SCOPED_TRACE(k);
      const xps_test::SentPart& sent = consumer->sent()[k];
      EXPECT_EQ(sent.kind, SentKind::FixedPage);
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ(sent.uri.rfind(u"ZOLayout_FP_", 0), 0u);
      MarkupElement tree;
      const std::string content = consumer->NewPartContent(sent.uri);
      ASSERT_TRUE(xps_test::ParseMarkupTree(content, &tree)) << content;
      EXPECT_EQ(*tree.Attribute("Width"), "816.000000");
      EXPECT_EQ(*tree.Attribute("Height"), "1056.000000");
      // The page's content comes first and the margin line, if asked for, follows as a sibling,
      // outside the tile's transform.
      ASSERT_EQ(tree.children.size(), marginLine ? 2u : 1u);
      const std::string* transform = tree.children[0].Attribute("RenderTransform");
      ASSERT_NE(transform, nullptr);
      // Tile (row, column) enlarged 3 times and moved, then turned about the centre.
      const double row = static_cast<double>(k / 3), column = static_cast<double>(k % 3);
      double e[6];
      ASSERT_EQ(std::sscanf(transform->c_str(), "%lf,%lf,%lf,%lf,%lf,%lf", &e[0], &e[1], &e[2],
                            &e[3], &e[4], &e[5]),
                6);
      EXPECT_NEAR(e[0], -3, 1e-6);
      // For k = 5, row 1 and column 2, the tile's move is -48 - 1536 = -1584 across and -48 - 1008
      // = -1056 down. The half turn makes these 816 + 1584 = 2400 and 1056 + 1056 = 2112, and
      // turns the scale 3 into -3.
      EXPECT_NEAR(e[4], 816 - (-2 * 24 - column * 768), 1e-4) << *transform;
      EXPECT_NEAR(e[5], 1056 - (-2 * 24 - row * 1008), 1e-4) << *transform;
      if (marginLine) {
        EXPECT_EQ(tree.children[1].name, "Path");
        EXPECT_EQ(*tree.children[1].Attribute("StrokeDashArray"), "2.400000 4.800000");
      }
      const auto* page = static_cast<FakeFixedPage*>(sent.part.get());
      // Every tile is a new part, and a part does not inherit resources or a ticket from another,
      // so each one must carry the font and the ticket itself.
      ASSERT_EQ(page->resources().size(), 1u);
      EXPECT_EQ(page->resources()[0].uri, u"/Resources/font.ttf");
      ASSERT_NE(page->ticket(), nullptr);
      EXPECT_NE(xps_test::PartContent(page->ticket()).find("PageOutputColor"), std::string::npos);
    }
  }
}

TEST_F(PosterPageTest, AFailingTileEndsThePosterWithItsFailure) {
  // Sends count from 0, so the second of the four tiles fails: one page is recorded, two were
  // attempted, and the last two tiles are never tried.
  consumer_->FailSendAt(1, E_ABORT);
  CXDPosterPage poster(source_.get(), Poster(kNin1TypePoster22), &helper_, &resolution_);
  EXPECT_EQ(poster.Write(consumer_), E_ABORT);
  EXPECT_EQ(consumer_->sent().size(), 1u);
  EXPECT_EQ(consumer_->sendAttempts(), 2u);

  // The unfinished tag makes the source markup unreadable, so the first tile already fails and
  // nothing is sent.
  part_->SetContent("<FixedPage");
  ComRef<RecordingConsumer> second = RecordingConsumer::Create();
  CXDPosterPage broken(source_.get(), Poster(kNin1TypePoster22), &helper_, &resolution_);
  EXPECT_TRUE(FAILED(broken.Write(second)));
  EXPECT_TRUE(second->sent().empty());
  EXPECT_EQ(broken.Write(nullptr), E_POINTER);
}

}  // namespace
