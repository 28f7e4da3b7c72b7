// N-up sheets and posters through the page hook: which pages share a sheet, a sheet
// closed by the end of a document or by a page that cannot join it, pages that pass
// unchanged behind the pending sheet, and the duplex side when a page is handled again
// after a flush.
#include "xps/filter/filters/layout/page_hook.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/filter/filters/layout/support/layout_filter_fixture.h"
#include "tests/support/fake_read_stream.h"
#include "tests/support/ticket_builder.h"
#include "tests/support/ticket_xml.h"
#include "xps/filter/filters/layout/booklet_pass.h"
#include "xps/filter/framework/bstr.h"

namespace {

using layout_test::Basics;
using layout_test::Build;
using layout_test::Cover;
using layout_test::Feature;
using layout_test::LayoutFilterTest;
using layout_test::Paper;
using layout_test::TicketText;
using xps_test::TicketBuilder;
using xps_test::TicketNs;

constexpr HRESULT kNotFound = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);

void Nup(TicketBuilder& t, const char* type) {
  t.Zodm("PageZOdmNin1", "ON").Zodm("PageZOdmNin1Type", type).End().End();
}

Build NupJob(const char* type) {
  return [type](TicketBuilder& t) {
    Basics(t);
    Nup(t, type);
  };
}

TEST_F(LayoutFilterTest, PagesFillSheetsInOrderAndTheLastSheetEndsTheParts) {
  struct Case {
    const char* type;
    int pages;
    std::vector<std::string> sheets;
  };
  const Case cases[] = {
      {"4in1", 10, {"1 2 3 4", "5 6 7 8", "9 10"}},
      {"2in1", 3, {"1 2", "3"}},
      {"9in1", 9, {"1 2 3 4 5 6 7 8 9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    layout_test::LayoutJob run;
    run.AddSequence(NupJob(c.type));
    run.AddPages(c.pages);
    ASSERT_EQ(run.RunJob(), S_OK);
    EXPECT_EQ(PagesOnSheets(run.SentPages()), c.sheets);
    EXPECT_TRUE(run.pipeline_.consumer->AllWriteStreamsClosed());
  }
}

TEST_F(LayoutFilterTest, APageAskingForAnotherTrayStartsASheet) {
  AddSequence(NupJob("2in1"));
  AddDocument();
  AddPage();
  AddPage();
  AddPage(TicketText([](TicketBuilder& t) { t.Zodm("PageZOdmInputTray", "TRAY2").End(); }));
  AddPage();
  ASSERT_EQ(RunJob(), S_OK);
  EXPECT_EQ(PagesOnSheets(SentPages()), (std::vector<std::string>{"1 2", "3", "4"}));
  // The sheet of page 3 asks for its tray.
  EXPECT_NE(TicketOf(SentPages()[1]).find("TRAY2"), std::string::npos);
}

TEST_F(LayoutFilterTest, EachDocumentKeepsItsOwnSheets) {
  AddSequence(NupJob("2in1"));
  AddPages(3);
  AddPages(3);
  ASSERT_EQ(RunJob(), S_OK);
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 8u);
  EXPECT_EQ(sent[2], "doc /Documents/1/FixedDocument.fdoc");
  EXPECT_EQ(sent[5], "doc /Documents/2/FixedDocument.fdoc");
  EXPECT_EQ(PagesOnSheets(SentPages()), (std::vector<std::string>{"1 2", "3", "4 5", "6"}));
}

TEST_F(LayoutFilterTest, APagePassedUnchangedComesAfterThePendingSheet) {
  AddSequence(NupJob("4in1"));
  AddDocument();
  AddPage();
  // An output paper without the device's name of it: the page's settings cannot be read.
  AddPage(TicketText(
      [](TicketBuilder& t) { Paper(t, "PageZOdmOutputPaperSize", "Odd", 10000, 10000, nullptr); }));
  AddPage();
  ASSERT_EQ(RunJob(), S_OK);
  EXPECT_EQ(PagesOnSheets(SentPages()), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(Sent()[4], "page /Documents/1/Pages/2.fpage");
  EXPECT_EQ(pages_[1]->content(), layout_test::PageMarkup(2));
}

TEST_F(LayoutFilterTest, APageOnASheetIsNeverSentAlone) {
  // The sheet of pages 1 and 2 cannot be sent (send 3, after the XPS document, the
  // sequence and the document), with a code that would otherwise pass a page on.
  AddSequence(NupJob("2in1"));
  AddPages(2);
  pipeline_.consumer->FailSendAt(3, kNotFound);
  EXPECT_EQ(RunJob(), kNotFound);
  EXPECT_TRUE(SentPages().empty());
  EXPECT_EQ(pipeline_.consumer->sendAttempts(), 4u);
}

TEST_F(LayoutFilterTest, AKeywordFoundOnceMakesEveryLaterPageSpecified) {
  // The levels manager answers "specified" for every query once any keyword was found, so
  // a page whose own ticket names none of the paper keywords is still laid out.
  AddSequence(NupJob("2in1"));
  AddDocument();
  AddPage();
  AddPage(TicketText([](TicketBuilder& t) { t.Psk("PageOutputColor", "Color").End(); }));
  ASSERT_EQ(RunJob(), S_OK);
  EXPECT_EQ(PagesOnSheets(SentPages()), (std::vector<std::string>{"1 2"}));
}

TEST_F(LayoutFilterTest, APageHandledAgainAfterAFlushTurnsTheSheetOnce) {
  // A duplex 2in1 job with a front-side image shift: the sheet of page 1 is a front; page
  // 2 turns N-in-1 off, closes that sheet and, handled again, goes on the back.
  AddSequence([](TicketBuilder& t) {
    Basics(t);
    Nup(t, "2in1");
    Feature(t, "PageZOdmDuplexType", "Duplex");
    layout_test::FrontImageShift(t);
  });
  AddDocument();
  AddPage();
  AddPage(TicketText([](TicketBuilder& t) { Feature(t, "PageZOdmNin1", "OFF"); }));
  AddPage(TicketText([](TicketBuilder& t) { Feature(t, "PageZOdmNin1", "OFF"); }));
  ASSERT_EQ(RunJob(), S_OK);
  const std::vector<IFixedPage*> sent = SentPages();
  ASSERT_EQ(PagesOnSheets(sent), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(SidesByImageShift(sent), "FBF");
}

TEST_F(LayoutFilterTest, TheSheetBeforeABackCoverIsMarkedOneSided) {
  // Duplex 2in1, one-sided back cover: page 5's sheet is pending on a front side when the
  // second last page (5) comes, so that sheet is printed one-sided.
  AddSequence([](TicketBuilder& t) {
    Basics(t);
    Nup(t, "2in1");
    Feature(t, "PageZOdmDuplexType", "Duplex");
    Cover(t, "Back", "PrintSimplex", "TRAY4", nullptr);
  });
  AddPages(6);
  ASSERT_EQ(RunJob(), S_OK);
  const std::vector<IFixedPage*> sent = SentPages();
  ASSERT_EQ(PagesOnSheets(sent), (std::vector<std::string>{"1 2", "3 4", "5", "", "6"}));
  EXPECT_NE(TicketOf(sent[2]).find("zo:OneSided"), std::string::npos) << TicketOf(sent[2]);
  EXPECT_NE(TicketOf(sent[3]).find("zo:BlankPage"), std::string::npos);
  EXPECT_NE(TicketOf(sent[4]).find("zo:TRAY4"), std::string::npos);
}

TEST_F(LayoutFilterTest, APageAskingForABookletOutsideABookletIsStillPrinted) {
  // Only a booklet of the whole job is imposed; a page whose own ticket asks for one is
  // printed on its own, not dropped for the next page.
  AddSequence([](TicketBuilder& t) { Basics(t); });
  AddDocument();
  AddPage();
  AddPage(TicketText([](TicketBuilder& t) {
    Feature(t, "PageZOdmDuplexType", "Booklet");
    Nup(t, "Booklet");
  }));
  AddPage();
  ASSERT_EQ(RunJob(), S_OK);
  EXPECT_EQ(PagesOnSheets(SentPages()), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(LayoutFilterTest, APosterWritesItsTilesAsTheyAreMade) {
  AddSequence(NupJob("Poster22"));
  AddPages(2);
  ASSERT_EQ(RunJob(), S_OK);
  EXPECT_EQ(PagesOnSheets(SentPages()),
            (std::vector<std::string>{"1", "1", "1", "1", "2", "2", "2", "2"}));
}

TEST(BookletPassTest, APageTheHookCannotPlaceFailsTheBookletAndIsNotSent) {
  // A booklet pass whose page names no paper keywords (nothing was found before it).
  xps_test::FakePipeline pipeline;
  CXDLayoutState state;
  state.bookletByDriver = 1;
  CXDPrintTicketManager tickets;
  xps_test::ComRef<xps_test::FakeReadStream> stream =
      xps_test::FakeReadStream::Create(xps_test::TicketXml());
  CXDBstr printer(u"printer");
  ASSERT_EQ(tickets.Initialize(stream.get(), printer.Get()), S_OK);
  CXDPageHook hook(state, tickets);
  hook.SetWriter(pipeline.consumer.get());
  CXDBookletPass pass(state, tickets, hook, pipeline.consumer.get());
  CXDBookletPass::Pages pages = {CXDComPtr<IFixedPage>(
      xps_test::FakeFixedPage::Create(u"/1.fpage", layout_test::PageMarkup(1)).get())};
  CXDBookletPlan sequence(4);
  sequence[0].kind = kBookletEntryPage;
  EXPECT_EQ(pass.EmitBookletSpreads(sequence, pages), kNotFound);
  EXPECT_TRUE(pipeline.consumer->sent().empty());
  EXPECT_EQ(pass.EmitBookletSpreads({}, pages), E_FAIL);
  sequence[0].pageIndex = 5;
  state.spread.reset();
  EXPECT_EQ(pass.EmitBookletSpreads(sequence, pages), E_FAIL);
}

}  // namespace

namespace {

TEST_F(LayoutFilterTest, ABookletIsOneNewDocumentOfSpreadsAskingForShortEdgeDuplex) {
  // Pages in the order they were placed: a spread's cells are filled in booklet order.
  AddSequence([](TicketBuilder& t) {
    Basics(t);
    Feature(t, "PageZOdmDuplexType", "Booklet");
    t.Psk("JobDuplexAllDocumentsContiguously", "OneSided").End();
  });
  AddPages(3);
  AddPages(2);
  ASSERT_EQ(RunJob(), S_OK);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"xps", "seq", "doc new", "page new", "page new",
                                              "page new", "page new"}));
  EXPECT_EQ(PagesOnSheets(SentPages()), (std::vector<std::string>{"1", "2", "3", "4 5"}));
  const std::string job = SentJobTicket();
  EXPECT_NE(job.find("psk:TwoSidedShortEdge"), std::string::npos) << job;
  EXPECT_EQ(job.find("psk:OneSided"), std::string::npos) << job;
  EXPECT_NE(job.find("psk:Landscape"), std::string::npos) << job;
}

TEST_F(LayoutFilterTest, ABookletWithABlankFrontCoverTakesItsOuterSheetFromTheCoverTray) {
  AddSequence([](TicketBuilder& t) {
    Basics(t);
    Feature(t, "PageZOdmDuplexType", "Booklet");
    Cover(t, "Front", "Blank", "TRAY3", nullptr);
  });
  AddPages(4);
  ASSERT_EQ(RunJob(), S_OK);
  // Positions b b 1 2 3 4 b b: spreads (b, b), (b, b), (1, 4), (2, 3).
  const std::vector<IFixedPage*> sent = SentPages();
  EXPECT_EQ(PagesOnSheets(sent), (std::vector<std::string>{"", "", "1 4", "2 3"}));
  for (size_t i = 0; i < sent.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string ticket = TicketOf(sent[i]);
    EXPECT_EQ(ticket.find("zo:TRAY3") != std::string::npos, i < 2) << ticket;
    EXPECT_EQ(ticket.find("zo:BlankPage") != std::string::npos, i < 2) << ticket;
  }
}

}  // namespace
