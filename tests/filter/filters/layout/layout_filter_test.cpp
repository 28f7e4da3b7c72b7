// The layout filter's part loop: its failure ladder with a fake OS version and spooler,
// its phases (the sequence first, documents and pages streamed or read whole), and the
// job and document ticket rewrites.
#include "xps/filter/filters/layout/layout_filter.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/filter/filters/layout/support/layout_filter_fixture.h"
#include "tests/support/fake_fixed_document_sequence.h"
#include "tests/support/fake_unknown_part.h"
#include "tests/support/live_object_count.h"
#include "tests/support/part_content.h"
#include "tests/support/scoped_os_version.h"
#include "tests/support/ticket_builder.h"
#include "xps/filter/filters/layout/layout_filter_creator.h"
#include "xps/filter/printticket/ticket_loader.h"
#include "xps/platform/com/apartment.h"

namespace {

using layout_test::Basics;
using layout_test::Cover;
using layout_test::Feature;
using layout_test::LayoutFilterTest;
using layout_test::Paper;
using layout_test::TicketText;
using xps_test::ComRef;
using xps_test::FakePipeline;
using xps_test::ScopedOsVersion;
using xps_test::TicketBuilder;

constexpr HRESULT kCancelled = HRESULT_FROM_WIN32(ERROR_PRINT_CANCELLED);

// The ticket text that Basics alone produces: enough for the layout filter to act on, but with no
// other output paper asked for, so no media size is expected in what it writes.
std::string PlainJob() {
  return TicketText([](TicketBuilder& t) { Basics(t); });
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// What a run of a two-page job does when something goes wrong in it.
struct LadderCase {
  const char* what;
  // True runs the case as system version 10.0, false as 6.1 with a service pack, where the job is
  // not deleted through the spooler.
  bool versionTest;
  // False takes the user token away from the pipeline before the run.
  bool token;
  // What the fake printer answers when it is asked to delete the job.
  BOOL spoolerAnswer;
  // Runs after the parts are queued and just before the job, so it can set failures by call
  // number.
  std::function<void(layout_test::LayoutJob&)> arrange;
  HRESULT result;
  // The codes expected in requests to shut the pipeline down, in order. Empty when the job
  // succeeded or its deletion was accepted.
  std::vector<HRESULT> shutdownReasons;
  // Counts the calls to the printer, so a deletion that the spooler refuses is counted too.
  size_t deletions;
  int closed;
  // Parts still waiting in the provider at the end. A failed read of page 1 leaves both pages, a
  // failed send of page 1 leaves only page 2.
  size_t remaining;
};

// Adds nothing to the fixture; it gives the failure tests a suite name of their own.
class LayoutLadderTest : public LayoutFilterTest {};

// On a failure the filter first tries to delete the job through the spooler. When the system is
// too old, the token is missing or the spooler refuses, it asks the pipeline to shut down with the
// failure code instead. Either way RunJob returns the original code.
TEST_F(LayoutLadderTest, AFailedJobIsDeletedOrStoppedAndReportedAsFailed) {
  // Calls of GetXpsPart: 0 XPS document, 1 sequence, 2 document, 3 page 1, 4 page 2.
  auto readerFails = [](layout_test::LayoutJob& t) { t.pipeline_.provider->FailAt(3, E_FAIL); };
  // Sends: 0 XPS document, 1 sequence, 2 document, 3 page 1.
  auto pageSendCancelled = [](layout_test::LayoutJob& t) {
    // Page 1 has already been taken from the provider when its send fails, which is why one part
    // remains and not two.
    t.pipeline_.consumer->FailSendAt(3, kCancelled);
  };
  // The shutdown arrives while page 1 is being fetched, and the fetch after it is set to fail. The
  // expected outcome is S_OK with no deletion and no shutdown request: once the filter has been
  // told to stop, a failure is not reported.
  auto shutdownThenFailure = [](layout_test::LayoutJob& t) {
    t.pipeline_.provider->OnCall(3, [&t] { t.filter_->ShutdownOperation(); });
    t.pipeline_.provider->FailAt(4, E_FAIL);
  };
  const LadderCase cases[] = {
      {"success", true, true, TRUE, [](layout_test::LayoutJob&) {}, S_OK, {}, 0, 1, 0},
      // The job is deleted, and the run still reports the failure, not the spooler's answer.
      {"failure", true, true, TRUE, readerFails, E_FAIL, {}, 1, 1, 2},
      {"failure, old system", false, true, TRUE, readerFails, E_FAIL, {E_FAIL}, 0, 1, 2},
      {"failure, no token", true, false, TRUE, readerFails, E_FAIL, {E_FAIL}, 0, 1, 2},
      {"failure, spooler refuses", true, true, FALSE, readerFails, E_FAIL, {E_FAIL}, 1, 1, 2},
      // A cancel is a failure like any other here: stopped at once, nothing drained.
      {"cancel", true, true, TRUE, pageSendCancelled, kCancelled, {}, 1, 1, 1},
      {"cancel, old system",
       false,
       true,
       TRUE,
       pageSendCancelled,
       kCancelled,
       {kCancelled},
       0,
       1,
       1},
      {"failure after a shutdown", true, true, TRUE, shutdownThenFailure, S_OK, {}, 0, 1, 1},
  };
  for (const LadderCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Taken before the inner block and compared after it, when the job and its fakes have been
    // destroyed. Without that block their own references would still be counted.
    const long live = xps_test::LiveObjectCount::Get();
    {
      // Declared before the job, so it is destroyed after it and the fake version holds until the
      // filter is gone.
      ScopedOsVersion version =
          c.versionTest ? ScopedOsVersion(10, 0) : ScopedOsVersion(6, 1, u"Service Pack 1");
      layout_test::LayoutJob run;
      run.pipeline_.printer.SetAnswer(c.spoolerAnswer);
      if (!c.token)
        run.pipeline_.RemoveUserToken();
      run.AddSequence(PlainJob());
      run.AddPages(2);
      c.arrange(run);
      // RunJob has to leave the thread's COM initialisation count as it found it, on the failing
      // paths as well.
      const int comBefore = CoInitializeCountForThread();
      EXPECT_EQ(run.RunJob(), c.result);
      EXPECT_EQ(CoInitializeCountForThread(), comBefore);
      EXPECT_EQ(run.pipeline_.control->shutdownReasons(), c.shutdownReasons);
      EXPECT_EQ(run.pipeline_.printer.calls().size(), c.deletions);
      EXPECT_EQ(run.pipeline_.control->finishedCount(), 1);
      EXPECT_EQ(run.pipeline_.consumer->closeCount(), c.closed);
      // Closing the writer has to be the last thing done to it, even when the run fails.
      EXPECT_EQ(run.pipeline_.consumer->sentAfterClose(), 0);
      EXPECT_EQ(run.pipeline_.provider->remaining(), c.remaining);
      run.filter_.Reset();
      // Releasing the filter must not report the end a second time; the count is still the one
      // from the run.
      EXPECT_EQ(run.pipeline_.control->finishedCount(), 1);
    }
    EXPECT_EQ(xps_test::LiveObjectCount::Get(), live) << "every part was released";
  }
}

TEST_F(LayoutLadderTest, StartUpFailuresGoDownTheLadderWithoutClosingTheWriter) {
  ScopedOsVersion version(10, 0);
  // This ticket comes from the property bag rather than from a part, so the run fails while
  // starting up. No part is fetched and the writer is not closed, yet the job is deleted and the
  // end is reported once.
  pipeline_.bag->SetPrintTicket("not a ticket");
  AddSequence(PlainJob());
  AddPages(1);
  EXPECT_EQ(RunJob(), E_FAIL);
  EXPECT_EQ(pipeline_.printer.calls().size(), 1u);
  EXPECT_EQ(pipeline_.consumer->closeCount(), 0);
  EXPECT_EQ(pipeline_.provider->calls(), 0u);
  EXPECT_EQ(pipeline_.control->finishedCount(), 1);
}

TEST_F(LayoutLadderTest, AFailedApartmentIsNotLeftButTheJobIsStopped) {
  // On the old system the failure shows up as a shutdown request carrying its code, not as a call
  // to the printer.
  ScopedOsVersion version(6, 1, u"Service Pack 1");
  AddSequence(PlainJob());
  AddPages(1);
  SetCoInitializeFailureForTesting(E_OUTOFMEMORY);
  const int comBefore = CoInitializeCountForThread();
  const HRESULT hr = RunJob();
  // Set back before the checks, since the setting lives outside the fixture and would otherwise
  // reach the tests that follow.
  SetCoInitializeFailureForTesting(S_OK);
  EXPECT_EQ(hr, E_OUTOFMEMORY);
  // A CoInitialize that failed must not be matched by a CoUninitialize, which would take away
  // somebody else's initialisation.
  EXPECT_EQ(CoInitializeCountForThread(), comBefore);
  EXPECT_EQ(pipeline_.control->shutdownReasons(), std::vector<HRESULT>{E_OUTOFMEMORY});
  // The run gives up before it asks for the reader, so there is no part to release.
  EXPECT_EQ(pipeline_.communicator->readerRequests(), 0);
  EXPECT_EQ(pipeline_.control->finishedCount(), 1);
}

TEST_F(LayoutLadderTest, APageBeforeTheSequenceFailsTheJob) {
  ScopedOsVersion version(10, 0);
  // Queued ahead of the sequence on purpose: the job's settings arrive with the sequence, so a
  // page that comes first cannot be laid out.
  AddPages(1);
  AddSequence(PlainJob());
  EXPECT_EQ(RunJob(), E_FAIL);
  EXPECT_EQ(pipeline_.printer.calls().size(), 1u);
  // Here the writer is closed, unlike after a failed start-up, because the part loop had been
  // entered.
  EXPECT_EQ(pipeline_.consumer->closeCount(), 1);
  EXPECT_TRUE(pipeline_.consumer->sent().empty());
}

TEST_F(LayoutFilterTest, AJobWithoutTheLayoutKeywordsPassesUnchanged) {
  // Each of the three paper keywords missing in turn, and a job without a ticket.
  const std::vector<std::string> tickets = {
      "",
      TicketText([](TicketBuilder& t) {
        Paper(t, "PageZOdmPaperSize", "A4", 21000, 29700, "A4");
        Paper(t, "PageZOdmOutputPaperSize", "A3", 29700, 42000, "A3");
      }),
      TicketText([](TicketBuilder& t) {
        Paper(t, "PageZOdmPaperSize", "A4", 21000, 29700, "A4");
        t.Zodm("PageZOdmPaperOrientation", "Landscape").End();
        Feature(t, "PageZOdmNin1", "ON");
      }),
      TicketText([](TicketBuilder& t) {
        Paper(t, "PageZOdmOutputPaperSize", "A3", 29700, 42000, "A3");
        t.Zodm("PageZOdmPaperOrientation", "Landscape").End();
      }),
  };
  for (const std::string& ticket : tickets) {
    SCOPED_TRACE(ticket);
    layout_test::LayoutJob run;
    run.AddSequence(ticket);
    run.AddPages(3);
    // A part of a kind the filter does not know must come out in its place, at the end.
    run.pipeline_.provider->Add(xps_test::FakeUnknownPart::Create(u"/Other.bin"));
    ASSERT_EQ(run.RunJob(), S_OK);
    EXPECT_EQ(run.Sent(), (std::vector<std::string>{
                              "xps", "seq", "doc /Documents/1/FixedDocument.fdoc",
                              "page /Documents/1/Pages/1.fpage", "page /Documents/1/Pages/2.fpage",
                              "page /Documents/1/Pages/3.fpage", "unknown"}));
    for (size_t i = 0; i < run.pages_.size(); ++i) {
      // Three signs that a page was passed through: its markup is the same, no write stream was
      // opened on it and no ticket was set.
      EXPECT_EQ(run.pages_[i]->content(), layout_test::PageMarkup(static_cast<int>(i) + 1));
      EXPECT_TRUE(run.pages_[i]->writeStreams().empty());
      EXPECT_EQ(run.pages_[i]->ticketsSet(), 0);
    }
    // Not even a job ticket part is made, while a job with all the keywords gets one without any
    // change to it.
    EXPECT_TRUE(run.pipeline_.consumer->newParts().empty());
  }
}

TEST_F(LayoutFilterTest, TheJobTicketIsWrittenBackEvenWithoutAChange) {
  AddSequence(PlainJob());
  AddPages(1);
  ASSERT_EQ(RunJob(), S_OK);
  const std::string written = SentJobTicket();
  EXPECT_TRUE(Has(written, "<?xml version=\"1.0\" encoding=\"utf-8\"?>")) << written;
  EXPECT_TRUE(Has(written, "PageZOdmPaperOrientation"));
  // No other output paper is asked for, so writing the ticket back must not bring in a media size.
  EXPECT_FALSE(Has(written, "PageMediaSize"));
  EXPECT_EQ(pipeline_.consumer->newParts().size(), 1u) << "the job ticket, a new part";
}

TEST_F(LayoutFilterTest, JobTicketChanges) {
  // The texts are looked for as plain substrings of the written ticket, so they pin which features
  // are there but not where they stand.
  struct Case {
    const char* what;
    layout_test::Build ticket;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  // The media size is written in micrometres, so the A3 width of 297 mm appears as 297000. The
  // duplex feature needs N-up, a duplex type and a binding edge together, and the edge decides
  // between the long and the short variant.
  const Case cases[] = {
      {"another output paper asks for its media size",
       [](TicketBuilder& t) { Basics(t, "A3"); },
       {"psk:PageMediaSize", "zo:A3", "297000"},
       {"JobDuplexAllDocumentsContiguously"}},
      {"N-up duplex bound on the long edge",
       [](TicketBuilder& t) {
         Basics(t);
         t.Zodm("PageZOdmNin1", "ON").Zodm("PageZOdmNin1Type", "2in1").End().End();
         Feature(t, "PageZOdmDuplexType", "Duplex");
         t.Zodm("PageZOdmBindingForFilter", "LongedgeLeft").End();
       },
       {"JobDuplexAllDocumentsContiguously", "psk:TwoSidedLongEdge"},
       {"psk:PageMediaSize"}},
      {"N-up duplex bound on the short edge",
       [](TicketBuilder& t) {
         Basics(t);
         t.Zodm("PageZOdmNin1", "ON").Zodm("PageZOdmNin1Type", "4in1").End().End();
         Feature(t, "PageZOdmDuplexType", "Duplex");
         t.Zodm("PageZOdmBindingForFilter", "ShortedgeTop").End();
       },
       {"JobDuplexAllDocumentsContiguously", "psk:TwoSidedShortEdge"},
       {}},
      {"N-up one-sided asks for no duplex",
       [](TicketBuilder& t) {
         // The binding edge is given but no duplex type, and the edge by itself must not bring in
         // the duplex feature.
         Basics(t);
         t.Zodm("PageZOdmNin1", "ON").Zodm("PageZOdmNin1Type", "2in1").End().End();
         t.Zodm("PageZOdmBindingForFilter", "LongedgeLeft").End();
       },
       {},
       {"JobDuplexAllDocumentsContiguously"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A job of its own for each case, so that parts and counts do not carry over.
    layout_test::LayoutJob run;
    run.AddSequence(c.ticket);
    run.AddPages(1);
    ASSERT_EQ(run.RunJob(), S_OK);
    const std::string written = run.SentJobTicket();
    for (const std::string& text : c.present)
      EXPECT_TRUE(Has(written, text)) << text << " in " << written;
    for (const std::string& text : c.absent)
      EXPECT_FALSE(Has(written, text)) << text << " in " << written;
  }
}

TEST_F(LayoutFilterTest, ADocumentTicketIsRewrittenOnlyForAChange) {
  AddSequence(PlainJob());
  // Three documents in one job: the first has a ticket that asks for no change, the second asks
  // for A3 output, the third has no ticket. Only the second may get a new one.
  ComRef<xps_test::FakeFixedDocument> same = AddDocument(PlainJob());
  AddPage();
  ComRef<xps_test::FakeFixedDocument> other =
      AddDocument(TicketText([](TicketBuilder& t) { Basics(t, "A3"); }));
  AddPage();
  ComRef<xps_test::FakeFixedDocument> none = AddDocument();
  AddPage();
  ASSERT_EQ(RunJob(), S_OK);
  EXPECT_EQ(same->ticketsSet(), 0);
  EXPECT_EQ(none->ticketsSet(), 0);
  // An ASSERT, because the lines below read the ticket that was set.
  ASSERT_EQ(other->ticketsSet(), 1);
  const std::string written = MarkupOf(other->ticket());
  EXPECT_TRUE(Has(written, "psk:PageMediaSize")) << written;
}

// A ticket the engine refuses for its size ends the job with the code of its level, as it
// does in every filter; a ticket that cannot be read otherwise leaves its part as it is.
TEST_F(LayoutFilterTest, ATicketBeyondTheEnginesLimitEndsTheJobAtEveryLevel) {
  // The added elements alone come to kMaxTicketElements, and those from Basics take the ticket
  // past the limit, whatever its value.
  const std::string oversized = TicketText([](TicketBuilder& t) {
    Basics(t);
    for (LONG i = 0; i < kMaxTicketElements; ++i)
      t.Zodm("PageZOdmExtra" + std::to_string(i), "ON").End();
  });
  struct Case {
    const char* what;
    // An empty string in any of these three gives the part no ticket.
    std::string job;
    std::string document;
    std::string page;
    HRESULT result;
  };
  const Case cases[] = {
      {"the job's ticket", oversized, "", "", E_JOB_TICKET_TOO_LARGE},
      {"a document's ticket", PlainJob(), oversized, "", E_DOCUMENT_TICKET_TOO_LARGE},
      {"a page's ticket", PlainJob(), "", oversized, E_PAGE_TICKET_TOO_LARGE},
      {"an unreadable job ticket", "<psf:PrintTicket", "", "", S_OK},
      {"an unreadable document ticket", PlainJob(), "<psf:PrintTicket", "", S_OK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // On this version a failed job is deleted through the spooler, so the printer's calls tell
    // failure from success: one call for a ticket that is too large, none for one that is merely
    // unreadable.
    ScopedOsVersion version(10, 0);
    layout_test::LayoutJob run;
    run.AddSequence(c.job);
    run.AddDocument(c.document);
    run.AddPage(c.page);
    EXPECT_EQ(run.RunJob(), c.result);
    EXPECT_EQ(run.pipeline_.printer.calls().size(), FAILED(c.result) ? 1u : 0u)
        << "a failed job is deleted";
  }
}

TEST_F(LayoutFilterTest, CreationAnswersOnlyItsInterfaces) {
  // Starts as a non-null value, so the check below can tell that the refusal set it to null, as
  // COM asks of a failed request for an interface.
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(CreateLayoutFilter(IID_IPrintPipelineFilter, nullptr), E_POINTER);
  EXPECT_EQ(CreateLayoutFilter(IID_IStream, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
}

}  // namespace
