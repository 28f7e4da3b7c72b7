// The framework's part loop: what a filter returns, what it tells the pipeline and what
// it sends on, for every way a run can end.
#include "xps/filter/base/xps_filter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/filter/base/scripted_xps_filter.h"
#include "tests/support/fake_fixed_document.h"
#include "tests/support/fake_fixed_document_sequence.h"
#include "tests/support/fake_fixed_page.h"
#include "tests/support/fake_pipeline.h"
#include "tests/support/fake_unknown_part.h"
#include "tests/support/fake_xps_document.h"
#include "tests/support/part_content.h"
#include "tests/support/scoped_os_version.h"
#include "tests/support/ticket_xml.h"
#include "xps/platform/com/apartment.h"
#include "xps/platform/com/create_instance.h"
#include "xps/platform/win32/security.h"

namespace {

using xps_test::ComRef;
using xps_test::FakeFixedDocument;
using xps_test::FakeFixedDocumentSequence;
using xps_test::FakeFixedPage;
using xps_test::FakePipeline;
using xps_test::FakeUnknownPart;
using xps_test::FakeXpsDocument;
using xps_test::LiveObjectCount;
using xps_test::ScopedOsVersion;
using xps_test::SentKind;
using xps_test::TicketXml;

// Win32 codes wrapped as failure HRESULTs, so FAILED() holds for them. A cancel is kept apart from
// other failures: with no shutdown before it, it drains the reader (0 parts remain), where E_FAIL
// leaves page 3 behind (1 remains).
constexpr HRESULT kCancelled = HRESULT_FROM_WIN32(ERROR_PRINT_CANCELLED);
constexpr HRESULT kNotFound = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);

// The job of every loop test: the document, the sequence, one document, three pages.
// Hook calls are numbered in that order: page 2 is hook call 4.
constexpr size_t kPage2Hook = 4;
// One document, one sequence, one fixed document and three pages. When the hook of page 2 fails,
// the four parts before it have been sent, page 2 itself is dropped and page 3 is still in the
// reader: 4 sent, 1 remaining.
constexpr size_t kJobParts = 6;

void AddJob(FakePipeline& pipeline) {
  pipeline.provider->Add(FakeXpsDocument::Create());
  pipeline.provider->Add(FakeFixedDocumentSequence::Create(u"/FixedDocumentSequence.fdseq"));
  pipeline.provider->Add(FakeFixedDocument::Create(u"/Documents/1/FixedDocument.fdoc"));
  for (const char16_t* uri : {u"/Documents/1/Pages/1.fpage", u"/Documents/1/Pages/2.fpage",
                              u"/Documents/1/Pages/3.fpage"})
    pipeline.provider->Add(FakeFixedPage::Create(uri, "<FixedPage/>"));
}

// Everything a run leaves behind that the tests look at.
struct RunResult {
  HRESULT result;
  std::vector<HRESULT> shutdownReasons;
  int finished;
  int closed;
  size_t sent;
  size_t remaining;
  std::vector<xps_test::SetJobCall> setJobCalls;
  bool impersonatingAfter;
  int comCountChange;
};

// Holds one pipeline of fakes and one filter that is not yet initialised. A test arranges the
// pipeline, calls pipeline.Initialize(filter) and then Run(), which gathers what the fakes
// recorded into a RunResult. A test that works with filters of its own resets the shared one and
// sets finishedAtEnd to 0, because TearDown checks the shared pipeline in any case.
class XpsFilterTest : public ::testing::Test {
 protected:
  RunResult Run() {
    const int comBefore = CoInitializeCountForThread();
    RunResult run;
    run.result = filter->StartOperation();
    run.comCountChange = CoInitializeCountForThread() - comBefore;
    run.impersonatingAfter = IsImpersonating();
    run.shutdownReasons = pipeline.control->shutdownReasons();
    run.finished = pipeline.control->finishedCount();
    run.closed = pipeline.consumer->closeCount();
    run.sent = pipeline.consumer->sent().size();
    run.remaining = pipeline.provider->remaining();
    run.setJobCalls = pipeline.printer.calls();
    return run;
  }

  // The filter goes first, while the pipeline it reports to still exists, so the count includes
  // what its destructor adds. A filter that has already reported must add nothing: the total stays
  // 1, not 2.
  void TearDown() override {
    filter.Reset();
    EXPECT_EQ(pipeline.control->finishedCount(), finishedAtEnd);
  }

  long liveBefore = LiveObjectCount::Get();
  FakePipeline pipeline;
  ComRef<ScriptedXpsFilter> filter = ScriptedXpsFilter::Create();
  // What FilterFinished must have counted once the filter is gone.
  int finishedAtEnd = 1;
};

// The outcome of a run whose page 2 hook answers hookResult, with or without a shutdown
// arriving inside that hook, on a system that passes the version test or not, with or
// without the user's token in the property bag.
struct LoopCase {
  const char* what;
  HRESULT hookResult;
  bool shutdownMidRun;
  bool versionTest;
  bool token;
  // Expected:
  HRESULT result;
  std::vector<HRESULT> shutdownReasons;
  bool jobDeleted;
  size_t sent;       // parts the consumer received
  size_t remaining;  // parts left in the reader
};

// Six outcomes, each run with all four combinations of version test and token. The job is deleted
// in a single row: a failure that is no cancel, with no shutdown before it, on a system that
// passes, with a token. After a shutdown a failing hook yields S_OK and no request, and even a
// cancel leaves page 3 unread. For a shutdown with a good hook, 4 parts plus page 2 give 5 sent,
// and page 3 is taken, so 0 remain.
const LoopCase kLoopCases[] = {
    // Every hook succeeds: the parts pass, nothing else happens.
    {"success", S_OK, false, true, true, S_OK, {}, false, kJobParts, 0},
    {"success, old system", S_OK, false, false, true, S_OK, {}, false, kJobParts, 0},
    {"success, no token", S_OK, false, true, false, S_OK, {}, false, kJobParts, 0},
    {"success, old system, no token", S_OK, false, false, false, S_OK, {}, false, kJobParts, 0},
    // A shutdown inside page 2: page 2 goes out, page 3 is taken and dropped.
    {"shutdown", S_OK, true, true, true, S_OK, {}, false, 5, 0},
    {"shutdown, old system", S_OK, true, false, true, S_OK, {}, false, 5, 0},
    {"shutdown, no token", S_OK, true, true, false, S_OK, {}, false, 5, 0},
    {"shutdown, old system, no token", S_OK, true, false, false, S_OK, {}, false, 5, 0},
    // A failure: the job is deleted when it can be, else the pipeline is asked to stop;
    // either way the run reports the failure.
    {"failure", E_FAIL, false, true, true, E_FAIL, {}, true, 4, 1},
    {"failure, old system", E_FAIL, false, false, true, E_FAIL, {E_FAIL}, false, 4, 1},
    {"failure, no token", E_FAIL, false, true, false, E_FAIL, {E_FAIL}, false, 4, 1},
    {"failure, old system, no token", E_FAIL, false, false, false, E_FAIL, {E_FAIL}, false, 4, 1},
    // A failure after a shutdown: the pipeline stops the job itself.
    {"failure after shutdown", E_FAIL, true, true, true, S_OK, {}, false, 4, 1},
    {"failure after shutdown, old system", E_FAIL, true, false, true, S_OK, {}, false, 4, 1},
    {"failure after shutdown, no token", E_FAIL, true, true, false, S_OK, {}, false, 4, 1},
    {"failure after shutdown, old system, no token",
     E_FAIL,
     true,
     false,
     false,
     S_OK,
     {},
     false,
     4,
     1},
    // A cancelled job: the rest is drained and the pipeline stopped; never deleted.
    {"cancel", kCancelled, false, true, true, kCancelled, {kCancelled}, false, 4, 0},
    {"cancel, old system", kCancelled, false, false, true, kCancelled, {kCancelled}, false, 4, 0},
    {"cancel, no token", kCancelled, false, true, false, kCancelled, {kCancelled}, false, 4, 0},
    {"cancel, old system, no token",
     kCancelled,
     false,
     false,
     false,
     kCancelled,
     {kCancelled},
     false,
     4,
     0},
    {"cancel after shutdown", kCancelled, true, true, true, S_OK, {}, false, 4, 1},
    {"cancel after shutdown, old system", kCancelled, true, false, true, S_OK, {}, false, 4, 1},
    {"cancel after shutdown, no token", kCancelled, true, true, false, S_OK, {}, false, 4, 1},
    {"cancel after shutdown, old system, no token",
     kCancelled,
     true,
     false,
     false,
     S_OK,
     {},
     false,
     4,
     1},
};

TEST_F(XpsFilterTest, PartLoopOutcomes) {
  // Each case gets a fresh pipeline and filter of its own.
  filter.Reset();
  finishedAtEnd = 0;
  for (const LoopCase& c : kLoopCases) {
    SCOPED_TRACE(c.what);
    // Counted before the fakes of the case exist. The inner block ends their lives before the
    // count is compared, so a surplus means a reference that was not released.
    const long live = LiveObjectCount::Get();
    {
      ScopedOsVersion version =
          c.versionTest ? ScopedOsVersion(10, 0) : ScopedOsVersion(6, 1, u"Service Pack 1");
      FakePipeline casePipeline;
      if (!c.token)
        casePipeline.RemoveUserToken();
      AddJob(casePipeline);
      ComRef<ScriptedXpsFilter> caseFilter = ScriptedXpsFilter::Create();
      ASSERT_EQ(casePipeline.Initialize(caseFilter), S_OK);
      caseFilter->ScriptHook(kPage2Hook, c.hookResult, c.shutdownMidRun);

      const int comBefore = CoInitializeCountForThread();
      EXPECT_EQ(caseFilter->StartOperation(), c.result);
      EXPECT_EQ(CoInitializeCountForThread(), comBefore);
      EXPECT_FALSE(IsImpersonating());
      EXPECT_EQ(casePipeline.control->shutdownReasons(), c.shutdownReasons);
      // The filter is still held here, so this one report comes from the run and not from the
      // destructor.
      EXPECT_EQ(casePipeline.control->finishedCount(), 1);
      EXPECT_EQ(casePipeline.consumer->closeCount(), 1);
      // Guards the order of the last steps: once closed, the writer may get no further part, even
      // when the run ends on a failure or a shutdown.
      EXPECT_EQ(casePipeline.consumer->sentAfterClose(), 0);
      EXPECT_EQ(casePipeline.consumer->sent().size(), c.sent);
      EXPECT_EQ(casePipeline.provider->remaining(), c.remaining);
      // Depends on what the hook answered, not on what the run returns. A failure after a shutdown
      // returns S_OK yet must skip the end-of-parts hook, while a shutdown with a good hook still
      // calls it once.
      EXPECT_EQ(caseFilter->endOfPartsCalls(), SUCCEEDED(c.hookResult) ? 1 : 0);

      const std::vector<xps_test::SetJobCall> calls = casePipeline.printer.calls();
      ASSERT_EQ(calls.size(), c.jobDeleted ? 1u : 0u);
      if (c.jobDeleted) {
        EXPECT_EQ(calls[0].jobId, FakePipeline::kJobId);
        // Level 0 goes with a null job structure: SetJob then carries out the command alone and
        // changes no setting of the job.
        EXPECT_EQ(calls[0].level, 0u);
        EXPECT_FALSE(calls[0].infoGiven);
        EXPECT_EQ(calls[0].command, static_cast<DWORD>(JOB_CONTROL_DELETE));
        EXPECT_TRUE(calls[0].impersonating) << "SetJobW runs as the job's user";
      }
      caseFilter.Reset();
      EXPECT_EQ(casePipeline.control->finishedCount(), 1) << "the destructor reports nothing more";
    }
    EXPECT_EQ(LiveObjectCount::Get(), live) << "every part and interface was released";
  }
}

// The spooler is asked once and answers FALSE. The run then falls back to the shutdown request,
// and gives as its reason the failure that began it, E_ABORT, not an error of the spooler.
TEST_F(XpsFilterTest, SpoolerThatRefusesTheDeletionLeavesAShutdownRequest) {
  // 6.0 is expected to pass the version test although 6.1 with a service pack does not, so the
  // test is no plain minimum.
  ScopedOsVersion version(6, 0);
  pipeline.printer.SetAnswer(FALSE);
  AddJob(pipeline);
  ASSERT_EQ(pipeline.Initialize(filter), S_OK);
  filter->ScriptHook(kPage2Hook, E_ABORT);
  const RunResult run = Run();
  EXPECT_EQ(run.result, E_ABORT);
  EXPECT_EQ(run.setJobCalls.size(), 1u);
  EXPECT_EQ(run.shutdownReasons, std::vector<HRESULT>{E_ABORT});
  EXPECT_FALSE(run.impersonatingAfter);
}

// With no version to go by, the outcome is that of the "failure, old system" row: no call to the
// spooler and one request for shutdown.
TEST_F(XpsFilterTest, FailingVersionQueryCountsAsAnOldSystem) {
  ScopedOsVersion failing = ScopedOsVersion::Failing();
  AddJob(pipeline);
  ASSERT_EQ(pipeline.Initialize(filter), S_OK);
  filter->ScriptHook(kPage2Hook, E_FAIL);
  const RunResult run = Run();
  EXPECT_EQ(run.result, E_FAIL);
  EXPECT_TRUE(run.setJobCalls.empty());
  EXPECT_EQ(run.shutdownReasons, std::vector<HRESULT>{E_FAIL});
}

// Values of the wrong type in the property bag never reach the spooler: the job is not
// deleted and the pipeline is asked to stop instead.
TEST_F(XpsFilterTest, DeletionNeedsValuesOfTheRightType) {
  filter.Reset();
  finishedAtEnd = 0;
  // A null BSTR is a valid empty string, so nothing is allocated and no VariantClear is owed.
  VARIANT text;
  VariantInit(&text);
  text.vt = VT_BSTR;
  text.bstrVal = nullptr;
  VARIANT signedId;
  VariantInit(&signedId);
  signedId.vt = VT_I4;
  signedId.lVal = 42;
  struct Case {
    const char* what;
    const char16_t* name;
    const VARIANT* value;  // null: the property is removed
  } cases[] = {
      {"printer handle as text", kPropertyPrinterHandle, &text},
      {"no printer handle", kPropertyPrinterHandle, nullptr},
      {"token as text", kPropertyUserSecurityToken, &text},
      {"job id signed", kPropertyJobId, &signedId},
      {"no job id", kPropertyJobId, nullptr},
  };
  ScopedOsVersion version(10, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakePipeline casePipeline;
    if (c.value != nullptr)
      casePipeline.bag->SetVariant(c.name, *c.value);
    else
      casePipeline.bag->DeleteProperty(c.name);
    AddJob(casePipeline);
    ComRef<ScriptedXpsFilter> caseFilter = ScriptedXpsFilter::Create();
    ASSERT_EQ(casePipeline.Initialize(caseFilter), S_OK);
    caseFilter->ScriptHook(kPage2Hook, E_FAIL);
    EXPECT_EQ(caseFilter->StartOperation(), E_FAIL);
    EXPECT_TRUE(casePipeline.printer.calls().empty());
    EXPECT_EQ(casePipeline.control->shutdownReasons(), std::vector<HRESULT>{E_FAIL});
    EXPECT_FALSE(IsImpersonating());
  }
}

TEST_F(XpsFilterTest, DeletionTakesTheJobIdFromThePipeline) {
  pipeline.bag->SetUint(kPropertyJobId, 7001);
  ASSERT_EQ(pipeline.Initialize(filter), S_OK);
  EXPECT_EQ(filter->DeletePrintJob(), S_OK);
  ASSERT_EQ(pipeline.printer.calls().size(), 1u);
  EXPECT_EQ(pipeline.printer.calls()[0].jobId, 7001u);
  EXPECT_FALSE(IsImpersonating());
}

// Having no parts is no error. The end-of-parts hook still runs once and the writer is still
// closed, with nothing sent.
TEST_F(XpsFilterTest, EmptyReaderEndsAtOnce) {
  ASSERT_EQ(pipeline.Initialize(filter), S_OK);
  const RunResult run = Run();
  EXPECT_EQ(run.result, S_OK);
  EXPECT_EQ(filter->endOfPartsCalls(), 1);
  EXPECT_EQ(run.closed, 1);
  EXPECT_EQ(run.sent, 0u);
  EXPECT_EQ(run.finished, 1);
  EXPECT_EQ(run.comCountChange, 0);
}

// Failures outside the part hooks are handled as hook failures are: the run returns the code and,
// where the job cannot be deleted, gives the same code as the reason for the shutdown.
TEST_F(XpsFilterTest, ReaderAndEndOfPartsFailuresGoDownTheLadder) {
  filter.Reset();
  finishedAtEnd = 0;
  // A system that fails the version test, so the outcome shows as a shutdown request instead of a
  // deleted job.
  ScopedOsVersion version(6, 1, u"Service Pack 1");
  struct Case {
    const char* what;
    // True scripts the failure in the reader, false in the end-of-parts hook.
    bool failReader;
    HRESULT hr;
  } cases[] = {
      {"reader fails", true, E_OUTOFMEMORY},
      {"end of parts fails", false, E_UNEXPECTED},
      {"reader cancels", true, kCancelled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakePipeline casePipeline;
    AddJob(casePipeline);
    ComRef<ScriptedXpsFilter> caseFilter = ScriptedXpsFilter::Create();
    ASSERT_EQ(casePipeline.Initialize(caseFilter), S_OK);
    if (c.failReader)
      casePipeline.provider->FailAt(3, c.hr);
    else
      caseFilter->FailEndOfParts(c.hr);
    EXPECT_EQ(caseFilter->StartOperation(), c.hr);
    EXPECT_EQ(casePipeline.control->shutdownReasons(), std::vector<HRESULT>{c.hr});
    EXPECT_EQ(casePipeline.consumer->closeCount(), 1);
    EXPECT_EQ(casePipeline.control->finishedCount(), 1);
  }
}

// One part of each kind, then one that is none of them. The thumbnail gets no hook but is still
// sent, in its place and unchanged: 4 hook calls, 5 parts sent.
TEST_F(XpsFilterTest, EachPartKindGoesToItsHook) {
  ComRef<FakeXpsDocument> xpsDocument = FakeXpsDocument::Create();
  ComRef<FakeFixedDocumentSequence> sequence =
      FakeFixedDocumentSequence::Create(u"/FixedDocumentSequence.fdseq");
  ComRef<FakeFixedDocument> document =
      FakeFixedDocument::Create(u"/Documents/1/FixedDocument.fdoc");
  ComRef<FakeFixedPage> page = FakeFixedPage::Create(u"/Documents/1/Pages/1.fpage", "<FixedPage/>");
  ComRef<FakeUnknownPart> thumbnail = FakeUnknownPart::Create(u"/Metadata/thumbnail.png", "png");
  pipeline.provider->Add(xpsDocument);
  pipeline.provider->Add(sequence);
  pipeline.provider->Add(document);
  pipeline.provider->Add(page);
  pipeline.provider->Add(thumbnail);
  ASSERT_EQ(pipeline.Initialize(filter), S_OK);
  ASSERT_EQ(Run().result, S_OK);

  const std::vector<SentKind> hooks = {SentKind::XpsDocument, SentKind::FixedDocumentSequence,
                                       SentKind::FixedDocument, SentKind::FixedPage};
  ASSERT_EQ(filter->hookCalls().size(), hooks.size());
  for (size_t i = 0; i < hooks.size(); ++i)
    EXPECT_EQ(filter->hookCalls()[i].kind, hooks[i]);
  // An object with several interfaces can have several addresses, so the page is cast to the
  // interface the hook works with before the pointers are compared.
  EXPECT_EQ(filter->hookCalls()[3].part, static_cast<IFixedPage*>(page.get()));

  const std::vector<SentKind> sent = {SentKind::XpsDocument, SentKind::FixedDocumentSequence,
                                      SentKind::FixedDocument, SentKind::FixedPage,
                                      SentKind::Unknown};
  EXPECT_EQ(pipeline.consumer->sentKinds(), sent);
  // The very object that was read goes to the writer, not a copy. COM identifies an object by its
  // IUnknown pointer, hence the comparison on IUnknown.
  EXPECT_EQ(pipeline.consumer->sent()[4].part.get(), static_cast<IUnknown*>(thumbnail.get()));
  EXPECT_EQ(xps_test::PartContent(pipeline.consumer->sent()[4].part), "png");
  EXPECT_EQ(xps_test::PartContent(pipeline.consumer->sent()[3].part), "<FixedPage/>");
}

// Failures before the part loop: nothing is read, the writer is not closed.
struct StartCase {
  const char* what;
  bool versionTest;
  // Changes the pipeline after the job has been added and before Initialize, so the filter meets
  // the fault from the start.
  std::function<void(FakePipeline&)> arrange;
  HRESULT result;
  std::vector<HRESULT> shutdownReasons;
  bool jobDeleted;
};

TEST_F(XpsFilterTest, StartUpFailures) {
  filter.Reset();
  finishedAtEnd = 0;
  auto unknownObject = [] { return ComRef<IUnknown>(FakeUnknownPart::Create(u"/x").get()); };
  auto useReader = [](FakePipeline& p, ComRef<IUnknown> reader, ComRef<IUnknown> writer) {
    p.communicator = xps_test::FakeCommunicator::Create(std::move(reader), std::move(writer));
  };
  VARIANT number;
  VariantInit(&number);
  number.vt = VT_UI4;
  number.ulVal = 3;
  // Three kinds of outcome. A refused reader or writer returns the communicator's code and does
  // nothing more. A null reader or an object of the wrong kind gives E_FAIL and is treated like a
  // failure in the loop: deletion on a system that passes and has a token, else a request to stop.
  // A fault in the base ticket or the printer name is returned with its own code, with no deletion
  // and no request.
  const StartCase cases[] = {
      {"reader refused",
       true,
       [](FakePipeline& p) { p.communicator->FailReader(E_ACCESSDENIED); },
       E_ACCESSDENIED,
       {},
       false},
      {"writer refused",
       true,
       [](FakePipeline& p) { p.communicator->FailWriter(E_OUTOFMEMORY); },
       E_OUTOFMEMORY,
       {},
       false},
      {"reader of the wrong kind, old system",
       false,
       [&](FakePipeline& p) { useReader(p, unknownObject(), ComRef<IUnknown>(p.consumer.get())); },
       E_FAIL,
       {E_FAIL},
       false},
      {"writer of the wrong kind, old system",
       false,
       [&](FakePipeline& p) { useReader(p, ComRef<IUnknown>(p.provider.get()), unknownObject()); },
       E_FAIL,
       {E_FAIL},
       false},
      {"writer of the wrong kind",
       true,
       [&](FakePipeline& p) { useReader(p, ComRef<IUnknown>(p.provider.get()), unknownObject()); },
       E_FAIL,
       {},
       true},
      {"writer of the wrong kind, no token",
       true,
       [&](FakePipeline& p) {
         p.RemoveUserToken();
         useReader(p, ComRef<IUnknown>(p.provider.get()), unknownObject());
       },
       E_FAIL,
       {E_FAIL},
       false},
      {"null reader",
       true,
       [&](FakePipeline& p) {
         useReader(p, ComRef<IUnknown>(), ComRef<IUnknown>(p.consumer.get()));
       },
       E_FAIL,
       {},
       true},
      {"no base ticket",
       true,
       [](FakePipeline& p) { p.bag->DeleteProperty(kPropertyPerUserPrintTicket); },
       kNotFound,
       {},
       false},
      {"base ticket unreadable",
       true,
       [](FakePipeline& p) { p.bag->FailGet(kPropertyPerUserPrintTicket, E_ACCESSDENIED); },
       E_ACCESSDENIED,
       {},
       false},
      {"base ticket of the wrong type",
       true,
       [&](FakePipeline& p) { p.bag->SetVariant(kPropertyPerUserPrintTicket, number); },
       E_INVALIDARG,
       {},
       false},
      {"base ticket not a stream factory",
       true,
       [&](FakePipeline& p) { p.bag->SetUnknown(kPropertyPerUserPrintTicket, unknownObject()); },
       E_NOINTERFACE,
       {},
       false},
      {"base ticket not XML",
       true,
       [](FakePipeline& p) { p.bag->SetPrintTicket("not a ticket"); },
       E_FAIL,
       {},
       false},
      {"no printer name",
       true,
       [](FakePipeline& p) { p.bag->DeleteProperty(kPropertyPrinterName); },
       kNotFound,
       {},
       false},
      {"printer name of the wrong type",
       true,
       [&](FakePipeline& p) { p.bag->SetVariant(kPropertyPrinterName, number); },
       E_INVALIDARG,
       {},
       false},
      {"empty printer name",
       true,
       [](FakePipeline& p) { p.bag->SetString(kPropertyPrinterName, u""); },
       E_INVALIDARG,
       {},
       false},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.what);
    const long live = LiveObjectCount::Get();
    {
      ScopedOsVersion version =
          c.versionTest ? ScopedOsVersion(10, 0) : ScopedOsVersion(6, 1, u"Service Pack 2");
      FakePipeline casePipeline;
      AddJob(casePipeline);
      c.arrange(casePipeline);
      ComRef<ScriptedXpsFilter> caseFilter = ScriptedXpsFilter::Create();
      ASSERT_EQ(casePipeline.Initialize(caseFilter), S_OK);
      const int comBefore = CoInitializeCountForThread();
      EXPECT_EQ(caseFilter->StartOperation(), c.result);
      EXPECT_EQ(CoInitializeCountForThread(), comBefore);
      EXPECT_EQ(casePipeline.control->shutdownReasons(), c.shutdownReasons);
      EXPECT_EQ(casePipeline.printer.calls().size(), c.jobDeleted ? 1u : 0u);
      EXPECT_EQ(casePipeline.control->finishedCount(), 1);
      EXPECT_EQ(casePipeline.consumer->closeCount(), 0);
      // A job of six parts is waiting, so a count of 0 means that the reader was not asked, not
      // that it was empty.
      EXPECT_EQ(casePipeline.provider->calls(), 0u) << "nothing is read";
      EXPECT_FALSE(IsImpersonating());
    }
    EXPECT_EQ(LiveObjectCount::Get(), live);
  }
}

TEST_F(XpsFilterTest, NoCommunicatorIsPending) {
  // Never initialised: nothing to report the finish to.
  finishedAtEnd = 0;
  const RunResult run = Run();
  EXPECT_EQ(run.result, E_PENDING);
  EXPECT_EQ(run.comCountChange, 0);
  EXPECT_EQ(run.finished, 0);
}

TEST_F(XpsFilterTest, FailedApartmentEndsTheRunWithoutLeavingIt) {
  ASSERT_EQ(pipeline.Initialize(filter), S_OK);
  // Set after Initialize and taken back straight after the run, before the first check, so that
  // the failure cannot leak into the tests that follow.
  SetCoInitializeFailureForTesting(E_OUTOFMEMORY);
  const RunResult run = Run();
  SetCoInitializeFailureForTesting(S_OK);
  EXPECT_EQ(run.result, E_OUTOFMEMORY);
  // A failed CoInitializeEx must not be paired with CoUninitialize; a stray one would show as -1.
  EXPECT_EQ(run.comCountChange, 0);
  EXPECT_EQ(run.finished, 1);
  // The run stopped before it asked for the reader, yet it reported its finish.
  EXPECT_EQ(pipeline.communicator->readerRequests(), 0);
}

TEST_F(XpsFilterTest, ThreadInTheOtherApartmentKindIsRefused) {
  ASSERT_EQ(pipeline.Initialize(filter), S_OK);
  // The filter wants a single-threaded apartment, so on a thread already in the multithreaded one
  // its CoInitializeEx answers RPC_E_CHANGED_MODE. That is a failure, adds nothing to the count
  // and needs no CoUninitialize.
  ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
  const RunResult run = Run();
  CoUninitialize();
  EXPECT_EQ(run.result, RPC_E_CHANGED_MODE);
  EXPECT_EQ(run.comCountChange, 0);
}

TEST_F(XpsFilterTest, NestedApartmentIsLeftAsFoundToo) {
  ASSERT_EQ(pipeline.Initialize(filter), S_OK);
  // The same kind of apartment: the run's own call answers S_FALSE, a success that still has to be
  // paired with CoUninitialize.
  ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
  const RunResult run = Run();
  EXPECT_EQ(CoInitializeCountForThread(), 1);
  CoUninitialize();
  EXPECT_EQ(run.result, S_OK);
  EXPECT_EQ(run.comCountChange, 0);
}

TEST_F(XpsFilterTest, InitializeWithANullInterfaceStoresNothing) {
  finishedAtEnd = 0;
  struct Case {
    bool communicator, bag, control;
  } cases[] = {{false, true, true}, {true, false, true}, {true, true, false}};
  for (const Case& c : cases) {
    ComRef<ScriptedXpsFilter> fresh = ScriptedXpsFilter::Create();
    EXPECT_EQ(fresh->InitializeFilter(c.communicator ? pipeline.communicator.get() : nullptr,
                                      c.bag ? pipeline.bag.get() : nullptr,
                                      c.control ? pipeline.control.get() : nullptr),
              E_POINTER);
    // E_PENDING is the answer of a filter without a communicator, which shows that a good
    // communicator given along with a null bag or control was not kept.
    EXPECT_EQ(fresh->StartOperation(), E_PENDING) << "nothing was stored";
  }
  EXPECT_TRUE(pipeline.control->shutdownReasons().empty()) << "no control was held yet";
  EXPECT_EQ(pipeline.control->finishedCount(), 0);
}

TEST_F(XpsFilterTest, InitializeWithANullInterfaceAfterAGoodOneAsksForShutdown) {
  ASSERT_EQ(pipeline.Initialize(filter), S_OK);
  // This time a control is already held from the first call, so that one hears of the error.
  EXPECT_EQ(filter->InitializeFilter(nullptr, pipeline.bag, pipeline.control), E_POINTER);
  EXPECT_EQ(pipeline.control->shutdownReasons(), std::vector<HRESULT>{E_POINTER});
}

TEST_F(XpsFilterTest, FinishIsReportedOnceWhoeverComesFirst) {
  AddJob(pipeline);
  ASSERT_EQ(pipeline.Initialize(filter), S_OK);
  // Two shutdowns before any run: the first reports the finish, the second adds no report and
  // still succeeds.
  EXPECT_EQ(filter->ShutdownOperation(), S_OK);
  EXPECT_EQ(filter->ShutdownOperation(), S_OK);
  EXPECT_EQ(pipeline.control->finishedCount(), 1);
  // The loop sees the flag at its first turn: the first part is dropped.
  const RunResult run = Run();
  EXPECT_EQ(run.result, S_OK);
  EXPECT_EQ(run.sent, 0u);
  EXPECT_EQ(run.closed, 1);
  EXPECT_EQ(run.finished, 1);
}

TEST_F(XpsFilterTest, DestructorReportsAFinishNeverReported) {
  ASSERT_EQ(pipeline.Initialize(filter), S_OK);
  EXPECT_EQ(pipeline.control->finishedCount(), 0);
  // TearDown releases the filter and expects one report.
}

TEST_F(XpsFilterTest, ShutdownFromAnotherThreadDuringTheLoop) {
  // The other thread shuts the filter down while the loop waits in the reader.
  AddJob(pipeline);
  // Reads count from 0: calls 0 to 2 yield the document, the sequence and the fixed document,
  // which are sent. During call 3 the shutdown arrives, so page 1 is taken but dropped, which
  // makes 3 sent. The join fixes the order, and it would hang if ShutdownOperation waited for the
  // loop to end, since the loop's own thread is the one that joins.
  pipeline.provider->OnCall(3, [&] {
    std::thread other([&] { filter->ShutdownOperation(); });
    other.join();
  });
  ASSERT_EQ(pipeline.Initialize(filter), S_OK);
  const RunResult run = Run();
  EXPECT_EQ(run.result, S_OK);
  EXPECT_EQ(run.sent, 3u) << "the part taken at the shutdown is dropped";
  EXPECT_EQ(run.closed, 1);
  EXPECT_EQ(run.finished, 1);
  EXPECT_EQ(filter->endOfPartsCalls(), 1);
}

// Races the loop against ShutdownOperation on other threads, with no synchronisation of
// their own, so that a race detector sees every access to the shared flag.
TEST_F(XpsFilterTest, ShutdownRacesTheLoopAndTheFinishIsReportedOnce) {
  constexpr int kPages = 2000;
  constexpr int kRounds = 20;
  filter.Reset();
  finishedAtEnd = 0;
  for (int round = 0; round < kRounds; ++round) {
    FakePipeline racePipeline;
    for (int i = 0; i < kPages; ++i)
      racePipeline.provider->Add(FakeFixedPage::Create(u"/p.fpage"));
    ComRef<ScriptedXpsFilter> raceFilter = ScriptedXpsFilter::Create();
    ASSERT_EQ(racePipeline.Initialize(raceFilter), S_OK);
    // Holds the shutdown threads back until the loop has reached the reader. It orders just the
    // start; what follows runs unordered against the loop.
    std::atomic<bool> started{false};
    racePipeline.provider->OnCall(0, [&] { started = true; });
    HRESULT result = E_FAIL;
    std::thread loop([&] {
      result = raceFilter->StartOperation();
      started = true;  // also when the run ended before reading anything
    });
    // Two threads, so that they race each other for the single report as well as the loop.
    std::thread shutdowns[2];
    for (std::thread& t : shutdowns) {
      t = std::thread([&] {
        // Spins without a pause. If the run returned without a read, it would not end, were it not
        // for the store after StartOperation.
        while (!started) {
        }
        raceFilter->ShutdownOperation();
      });
    }
    for (std::thread& t : shutdowns)
      t.join();
    loop.join();
    // Holds wherever the shutdown lands, even after the last page. The number of parts sent
    // depends on timing and is therefore not checked.
    EXPECT_EQ(result, S_OK);
    EXPECT_EQ(racePipeline.control->finishedCount(), 1);
    EXPECT_EQ(racePipeline.consumer->closeCount(), 1);
    EXPECT_TRUE(racePipeline.control->shutdownReasons().empty());
    raceFilter.Reset();
    EXPECT_EQ(racePipeline.control->finishedCount(), 1);
  }
}

// SendPage empties the caller's list of resources both on success and when the page is null and
// E_POINTER is returned, so a list cannot carry over to the next page.
TEST_F(XpsFilterTest, SendPageClearsTheListAndSendsThePage) {
  ASSERT_EQ(pipeline.Initialize(filter), S_OK);
  ASSERT_EQ(Run().result, S_OK);  // obtains the writer
  std::vector<CXDWideString> resources = {CXDWideString(u"/a.png")};
  EXPECT_EQ(filter->SendPage(nullptr, &resources, nullptr), E_POINTER);
  EXPECT_TRUE(resources.empty());
  ComRef<FakeFixedPage> page = FakeFixedPage::Create(u"/p.fpage");
  resources.emplace_back(u"/b.png");
  EXPECT_EQ(filter->SendPage(page, &resources, nullptr), S_OK);
  EXPECT_TRUE(resources.empty());
  // One entry: the call with the null page sent nothing, and the run before it had an empty
  // reader.
  EXPECT_EQ(pipeline.consumer->sentKinds(), std::vector<SentKind>{SentKind::FixedPage});
}

}  // namespace
