// The page hook through the layout filter: pages scaled onto their output paper, the
// cover rules, the back-cover replay with its documents, the duplex side shown by the
// image shift of each side, and pages that pass unchanged.
#include "xps/filter/filters/layout/page_hook.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/filter/filters/layout/support/layout_filter_fixture.h"
#include "tests/support/ticket_builder.h"

namespace {

using layout_test::Basics;
using layout_test::Build;
using layout_test::Cover;
using layout_test::Feature;
using layout_test::FrontImageShift;
using layout_test::LayoutFilterTest;
using layout_test::Paper;
using layout_test::TicketText;
using xps_test::TicketBuilder;
using xps_test::TicketNs;

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The switch and the list are separate features. The list goes in as a string value under an
// option with an empty name, so "2,4" asks for chapters at sheets 2 and 4.
void Chapters(TicketBuilder& t, const char* pages) {
  Feature(t, "JobZOdmChapter", "ON");
  t.Zodm("JobZOdmChapterText", "").Scored(TicketNs::kZodm, "Ref", pages, "string").End();
}

// Both pages must get the new size and a transform, but only the second, which has its own ticket,
// may have a ticket afterwards.
TEST_F(LayoutFilterTest, PagesAreFittedOntoTheOutputPaperInPlace) {
  AddSequence([](TicketBuilder& t) { Basics(t, "A3"); });
  AddDocument();
  AddPage();
  // A ticket with one unrelated setting is enough to make the page one with a ticket of its own,
  // and it names no paper, so the A3 size still comes from the job.
  xps_test::ComRef<xps_test::FakeFixedPage> own =
      AddPage(TicketText([](TicketBuilder& t) { t.Psk("PageOutputColor", "Color").End(); }));
  ASSERT_EQ(RunJob(), S_OK);
  // The two original page parts go on, with no "page new" among them: fitting rewrites a page and
  // does not replace it.
  EXPECT_EQ(Sent(), (std::vector<std::string>{"xps", "seq", "doc /Documents/1/FixedDocument.fdoc",
                                              "page /Documents/1/Pages/1.fpage",
                                              "page /Documents/1/Pages/2.fpage"}));
  for (IFixedPage* page : SentPages()) {
    // Page sizes in the markup are in 1/96 inch, so the dots are multiplied by 96/600: 7015 gives
    // 1122.4 and 9921 gives 1587.36.
    const std::string markup = MarkupOf(page);
    // A3 at 600 dpi: 7015 x 9921 dots.
    EXPECT_TRUE(Has(markup, "Width=\"1122.400000\" Height=\"1587.360000\"")) << markup;
    // The size alone would also pass for a page that was enlarged without its content; a transform
    // on the first canvas shows that the content was placed too.
    EXPECT_FALSE(FirstCanvasTransform(markup).empty()) << markup;
  }
  // Only a page with a ticket of its own says that its media changed.
  EXPECT_EQ(TicketOf(SentPages()[0]), "");
  // The media size is added to the page's ticket, and the colour setting that was there has to
  // survive.
  const std::string ticket = TicketOf(SentPages()[1]);
  EXPECT_TRUE(Has(ticket, "psk:PageMediaSize")) << ticket;
  EXPECT_TRUE(Has(ticket, "PageOutputColor")) << ticket;
}

// The blank is sent after the document, since a page has to belong to one, and before the first
// page of the job.
TEST_F(LayoutFilterTest, ABlankFrontCoverComesBeforeTheFirstPage) {
  AddSequence([](TicketBuilder& t) {
    Basics(t);
    Cover(t, "Front", "Blank", "TRAY2", nullptr);
  });
  AddPages(2);
  ASSERT_EQ(RunJob(), S_OK);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"xps", "seq", "doc /Documents/1/FixedDocument.fdoc",
                                              "page new", "page /Documents/1/Pages/1.fpage",
                                              "page /Documents/1/Pages/2.fpage"}));
  const std::string blank = TicketOf(SentPages()[0]);
  EXPECT_TRUE(Has(blank, "zo:BlankPage")) << blank;
  EXPECT_TRUE(Has(blank, "zo:TRAY2")) << blank;
  // The cover's tray must stay on the cover: the first real page keeps an empty ticket and so
  // prints from the job's paper source.
  EXPECT_EQ(TicketOf(SentPages()[1]), "");
}

// The duplex feature is needed here, because a two-sided cover is switched off in a one-sided job.
// Pages 1 and 2 carry the cover's tray, and page 3 shows that it ends there.
TEST_F(LayoutFilterTest, ATwoSidedFrontCoverTakesTheFirstTwoPages) {
  AddSequence([](TicketBuilder& t) {
    Basics(t);
    Feature(t, "PageZOdmDuplexType", "Duplex");
    Cover(t, "Front", "PrintDuplex", "TRAY3", nullptr);
  });
  AddPages(3);
  ASSERT_EQ(RunJob(), S_OK);
  const std::vector<IFixedPage*> pages = SentPages();
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_TRUE(Has(TicketOf(pages[0]), "zo:TRAY3"));
  EXPECT_TRUE(Has(TicketOf(pages[1]), "zo:TRAY3"));
  EXPECT_EQ(TicketOf(pages[2]), "");
}

// Where the back cover belongs is known only once the last page has been read, so documents and
// pages are held back and then replayed in order.
TEST_F(LayoutFilterTest, ABackCoverJobIsReadWholeAndEndsWithItsBlankCover) {
  AddSequence([](TicketBuilder& t) {
    Basics(t);
    Cover(t, "Back", "Blank", "TRAY2", nullptr);
  });
  AddPages(3);
  // Nothing of the documents or pages goes on before the last part has been read.
  size_t sentAtLastCall = 99;
  // The sixth call reads the last page: the package, the sequence, the document and then pages 1
  // to 3. The callback notes how much had gone on by then.
  pipeline_.provider->OnCall(
      6, [this, &sentAtLastCall] { sentAtLastCall = pipeline_.consumer->sent().size(); });
  ASSERT_EQ(RunJob(), S_OK);
  // The two are the package and the sequence. The start value 99 would still be here if the
  // callback had not run.
  EXPECT_EQ(sentAtLastCall, 2u);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"xps", "seq", "doc /Documents/1/FixedDocument.fdoc",
                                              "page /Documents/1/Pages/1.fpage",
                                              "page /Documents/1/Pages/2.fpage",
                                              "page /Documents/1/Pages/3.fpage", "page new"}));
  const std::string blank = TicketOf(SentPages()[3]);
  EXPECT_TRUE(Has(blank, "zo:BlankPage")) << blank;
  EXPECT_TRUE(Has(blank, "zo:TRAY2")) << blank;
}

// Documents are held back together with the pages, so the replay must also keep those that own no
// page.
TEST_F(LayoutFilterTest, TheReplaySendsEachDocumentBeforeItsFirstPageEmptyOnesIncluded) {
  AddSequence([](TicketBuilder& t) {
    Basics(t);
    Cover(t, "Back", "Blank", "TRAY2", nullptr);
  });
  AddDocument();
  AddPage();
  AddDocument();  // empty
  AddDocument();
  AddPage();
  AddPage();
  AddDocument();  // empty, at the end
  ASSERT_EQ(RunJob(), S_OK);
  // The cover follows page 3, the last page of the job, and so goes into document 3. The empty
  // document 4 comes after it and gets no page.
  EXPECT_EQ(Sent(), (std::vector<std::string>{
                        "xps", "seq", "doc /Documents/1/FixedDocument.fdoc",
                        "page /Documents/1/Pages/1.fpage", "doc /Documents/2/FixedDocument.fdoc",
                        "doc /Documents/3/FixedDocument.fdoc", "page /Documents/1/Pages/2.fpage",
                        "page /Documents/1/Pages/3.fpage", "page new",
                        "doc /Documents/4/FixedDocument.fdoc"}));
}

// Pages 1 to 3 take front, back, front, so page 4 would print on the back of page 3's sheet.
// Marking page 3 one-sided and inserting a blank moves the cover to a new sheet.
TEST_F(LayoutFilterTest, AOneSidedBackCoverOfADuplexJobStartsASheetOfItsOwn) {
  AddSequence([](TicketBuilder& t) {
    Basics(t);
    Feature(t, "PageZOdmDuplexType", "Duplex");
    Cover(t, "Back", "PrintSimplex", "TRAY4", nullptr);
  });
  AddPages(4);
  ASSERT_EQ(RunJob(), S_OK);
  // The inserted blank goes before the cover page, so four pages in give five pages out.
  EXPECT_EQ(Sent(),
            (std::vector<std::string>{
                "xps", "seq", "doc /Documents/1/FixedDocument.fdoc",
                "page /Documents/1/Pages/1.fpage", "page /Documents/1/Pages/2.fpage",
                "page /Documents/1/Pages/3.fpage", "page new", "page /Documents/1/Pages/4.fpage"}));
  const std::vector<IFixedPage*> pages = SentPages();
  // Page 3 is on a front side before the cover: one-sided.
  EXPECT_TRUE(Has(TicketOf(pages[2]), "zo:OneSided")) << TicketOf(pages[2]);
  // Index 3 is the inserted blank, which moves the cover page, page 4 of the job, to index 4.
  EXPECT_TRUE(Has(TicketOf(pages[3]), "zo:BlankPage"));
  const std::string cover = TicketOf(pages[4]);
  EXPECT_TRUE(Has(cover, "zo:TRAY4")) << cover;
  EXPECT_FALSE(Has(cover, "PageDuplex")) << cover;
}

// Each case gives one letter per page, F for front and B for back, for five pages.
TEST_F(LayoutFilterTest, DuplexPagesAlternateSidesAndAChapterStartsOnAFront) {
  struct Case {
    const char* what;
    Build ticket;
    const char* sides;
  };
  const Case cases[] = {
      {"duplex",
       [](TicketBuilder& t) {
         Basics(t);
         Feature(t, "PageZOdmDuplexType", "Duplex");
         // Only front sides are shifted, and that difference is what SidesByImageShift reads;
         // without it the sides could not be told apart.
         FrontImageShift(t);
       },
       "FBFBF"},
      {"chapters at sheets 2 and 4",
       [](TicketBuilder& t) {
         Basics(t);
         Feature(t, "PageZOdmDuplexType", "Duplex");
         FrontImageShift(t);
         // Page 2 would be a back but starts a chapter, so it moves to a front; page 3 is its
         // back, page 4 starts the next chapter on a front and page 5 is its back: FFBFB.
         Chapters(t, "2,4");
       },
       "FFBFB"},
      {"one-sided",
       [](TicketBuilder& t) {
         Basics(t);
         FrontImageShift(t);
       },
       "FFFFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new job for each case starts the side and sheet counting again, so no case depends on the
    // one before.
    layout_test::LayoutJob run;
    run.AddSequence(c.ticket);
    run.AddPages(5);
    ASSERT_EQ(run.RunJob(), S_OK);
    EXPECT_EQ(SidesByImageShift(run.SentPages()), c.sides);
  }
}

// One bad page ticket must not end the job: the page goes on as it came, and the next page is laid
// out as usual.
TEST_F(LayoutFilterTest, APageWhoseSettingsCannotBeReadPassesUnchanged) {
  // With an A3 output the ordinary pages are changed, so an untouched page can be told from them.
  AddSequence([](TicketBuilder& t) { Basics(t, "A3"); });
  AddDocument();
  AddPage();
  // An output paper without the device's name of it is no paper this device knows.
  xps_test::ComRef<xps_test::FakeFixedPage> unknown = AddPage(TicketText(
      [](TicketBuilder& t) { Paper(t, "PageZOdmOutputPaperSize", "Odd", 10000, 10000, nullptr); }));
  AddPage();
  ASSERT_EQ(RunJob(), S_OK);
  ASSERT_EQ(SentPages().size(), 3u);
  EXPECT_EQ(unknown->content(), layout_test::PageMarkup(2));
  // No write stream was opened, so the page was left alone and not rewritten with the same
  // content.
  EXPECT_TRUE(unknown->writeStreams().empty());
  // Page 3 has no ticket and is still fitted with the job's settings, which the failed read of
  // page 2 did not disturb.
  EXPECT_FALSE(FirstCanvasTransform(MarkupOf(SentPages()[2])).empty());
}

// The hook is called directly here, without the filter, to reach its pointer checks.
TEST_F(LayoutFilterTest, CountsANullPageAndRefusesIt) {
  CXDLayoutState state;
  CXDPrintTicketManager tickets;
  CXDPageHook hook(state, tickets);
  EXPECT_EQ(hook.OnFixedPage(nullptr), E_POINTER);
  // The page is counted before the pointer is checked, so a refused page still takes up a number.
  EXPECT_EQ(state.pageCounter, 1u);
  int bits = 0;
  bool turn = false;
  EXPECT_EQ(hook.ApplyFrontCover(nullptr, &bits, nullptr), E_POINTER);
  EXPECT_EQ(hook.ApplyBackCover(&turn, &bits, nullptr), E_POINTER);
  EXPECT_EQ(hook.MarkSimplexBeforeCover(nullptr), E_POINTER);
  // With no sheet begun a flush succeeds, so it can be called without asking first whether a sheet
  // is open.
  EXPECT_EQ(hook.FlushSheet(), S_OK) << "nothing to write";
}

}  // namespace
