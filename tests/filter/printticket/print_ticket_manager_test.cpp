// The print-ticket levels: base, job, document and page, each the merge of a part's own
// ticket onto its parent level or, for a part without one, a clone of the parent.
#include "xps/filter/printticket/print_ticket_manager.h"

#include <gtest/gtest.h>

#include "tests/support/dom_documents.h"
#include "tests/support/fake_fixed_document.h"
#include "tests/support/fake_fixed_document_sequence.h"
#include "tests/support/fake_fixed_page.h"
#include "tests/support/fake_part_print_ticket.h"
#include "tests/support/fake_read_stream.h"
#include "tests/support/ticket_xml.h"
#include "xps/filter/framework/bstr.h"
#include "xps/filter/printticket/ticket_loader.h"
#include "xps/platform/com/apartment.h"

namespace {

using xps_test::ComRef;
using xps_test::DocumentXml;
using xps_test::FakeFixedDocument;
using xps_test::FakeFixedDocumentSequence;
using xps_test::FakeFixedPage;
using xps_test::FakeReadStream;
using xps_test::TicketXml;
using xps_test::ZodmFeature;

constexpr HRESULT kNotFound = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);

std::string Ticket(const std::string& feature, const std::string& option) {
  return TicketXml(ZodmFeature(feature, option));
}

// Each test starts from a manager whose base ticket says 2in1, so finding 2in1 at a level means
// that the level took it from the base.
class PrintTicketManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(Initialize(Ticket("PageZOdmNin1Type", "2in1")), S_OK); }

  // A new stream is made for each call, so a test can call this again to swap the base. The answer
  // goes back to the caller unasserted.
  HRESULT Initialize(const std::string& baseXml) {
    ComRef<FakeReadStream> stream = FakeReadStream::Create(baseXml);
    CXDBstr printer(u"Printer");
    return manager.Initialize(stream, printer.Get());
  }

  // The effective ticket of a level as markup; "<none>" when it cannot be had.
  std::string Level(TicketLevel level) {
    IXMLDOMDocument2* ticket = nullptr;
    if (FAILED(manager.GetTicket(level, &ticket)))
      return "<none>";
    // The pointer from GetTicket is borrowed, so it is read here and not released.
    return DocumentXml(ticket);
  }
  // The result code is dropped on purpose: a level that cannot be had comes back as null. Tests
  // compare these pointers to tell whether a level's document was replaced.
  IXMLDOMDocument2* Document(TicketLevel level) {
    IXMLDOMDocument2* ticket = nullptr;
    manager.GetTicket(level, &ticket);
    return ticket;
  }
  // The prefix and the closing quote pin both ends of the option name: for "2in1" the text sought
  // is zodm:2in1 followed by a quote, which neither "12in1" nor a longer name starting with "2in1"
  // would match.
  static bool Has(const std::string& xml, const std::string& option) {
    return xml.find("zodm:" + option + "\"") != std::string::npos;
  }

  CXDPrintTicketManager manager;
};

TEST_F(PrintTicketManagerTest, PartsWithoutTicketsReadTheBaseAtEveryLevel) {
  // None of the three parts is given a ticket, so each update below has to take its level from the
  // parent. They run from the outermost level inwards.
  ComRef<FakeFixedDocumentSequence> sequence = FakeFixedDocumentSequence::Create(u"/s.fdseq");
  ComRef<FakeFixedDocument> document = FakeFixedDocument::Create(u"/d.fdoc");
  ComRef<FakeFixedPage> page = FakeFixedPage::Create(u"/p.fpage");
  ASSERT_EQ(manager.UpdateJobTicket(sequence), S_OK);
  ASSERT_EQ(manager.UpdateDocumentTicket(document), S_OK);
  ASSERT_EQ(manager.UpdatePageTicket(page), S_OK);
  for (TicketLevel level : {kTicketLevelJob, kTicketLevelDocument, kTicketLevelPage})
    EXPECT_TRUE(Has(Level(level), "2in1")) << level;
  // Each level is a document of its own.
  EXPECT_NE(Document(kTicketLevelJob), Document(kTicketLevelDocument));
  EXPECT_NE(Document(kTicketLevelDocument), Document(kTicketLevelPage));
}

// No part has been offered yet: asking for the page level alone must build it from the base by way
// of the levels above it.
TEST_F(PrintTicketManagerTest, GetTicketRightAfterInitializeDerivesEveryLevel) {
  IXMLDOMDocument2* page = nullptr;
  ASSERT_EQ(manager.GetTicket(kTicketLevelPage, &page), S_OK);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(Has(DocumentXml(page), "2in1"));
  // Asking again hands out the same borrowed document.
  EXPECT_EQ(Document(kTicketLevelPage), page);
  EXPECT_NE(Document(kTicketLevelJob), nullptr);
  EXPECT_NE(Document(kTicketLevelDocument), nullptr);
}

TEST_F(PrintTicketManagerTest, GetTicketErrors) {
  // The pointer starts out as a non-null dummy, its own address, and is never dereferenced. Only
  // so does the null check after the first refused level prove that GetTicket clears its output on
  // failure.
  IXMLDOMDocument2* ticket = reinterpret_cast<IXMLDOMDocument2*>(&ticket);
  EXPECT_EQ(manager.GetTicket(kTicketLevelJob, nullptr), E_POINTER);
  EXPECT_EQ(manager.GetTicket(static_cast<TicketLevel>(3), &ticket), E_FAIL);
  EXPECT_EQ(ticket, nullptr);
  EXPECT_EQ(manager.GetTicket(static_cast<TicketLevel>(-1), &ticket), E_FAIL);
  // Levels are derived on demand from the base, so a manager that was never initialized has
  // nothing to start from.
  CXDPrintTicketManager empty;
  EXPECT_EQ(empty.GetTicket(kTicketLevelJob, &ticket), E_FAIL) << "no base ticket";
  EXPECT_EQ(ticket, nullptr);
}

TEST_F(PrintTicketManagerTest, InitializeErrors) {
  CXDPrintTicketManager fresh;
  ComRef<FakeReadStream> stream = FakeReadStream::Create(TicketXml());
  CXDBstr printer(u"Printer");
  CXDBstr empty(u"");
  EXPECT_EQ(fresh.Initialize(nullptr, printer.Get()), E_POINTER);
  EXPECT_EQ(fresh.Initialize(stream, empty.Get()), E_INVALIDARG);
  EXPECT_EQ(fresh.Initialize(stream, nullptr), E_INVALIDARG);
  // The markup stops inside the root's start tag, so the stream can be read but not parsed.
  ComRef<FakeReadStream> broken = FakeReadStream::Create("<psf:PrintTicket");
  EXPECT_EQ(fresh.Initialize(broken, printer.Get()), E_FAIL);
  IXMLDOMDocument2* ticket = nullptr;
  // A failed Initialize leaves the manager without a base ticket, and it answers just as one that
  // was never initialized.
  EXPECT_EQ(fresh.GetTicket(kTicketLevelJob, &ticket), E_FAIL);
}

TEST_F(PrintTicketManagerTest, InitializeReplacesTheBaseAndClearsTheLevels) {
  // This read makes the manager derive the page level from the first base. Without it nothing
  // would be there to clear, and the test would pass even if Initialize kept old levels.
  ASSERT_TRUE(Has(Level(kTicketLevelPage), "2in1"));
  ASSERT_EQ(Initialize(Ticket("PageZOdmNin1Type", "9in1")), S_OK);
  EXPECT_TRUE(Has(Level(kTicketLevelPage), "9in1"));
}

// GetTicket derives missing levels on demand, but a page update with a ticket to merge does not:
// it needs the document level in place. A document update has no such need for an earlier job
// update, as FeatureSpecifiedTest::SetUp shows.
TEST_F(PrintTicketManagerTest, PageTicketBeforeAnyDocumentLevelIsPending) {
  ComRef<FakeFixedPage> page =
      FakeFixedPage::Create(u"/p.fpage", "", Ticket("PageZOdmNin1Type", "4in1"));
  EXPECT_EQ(manager.UpdatePageTicket(page), E_PENDING);
}

TEST_F(PrintTicketManagerTest, NullPartsAndTicketErrors) {
  EXPECT_EQ(manager.UpdateJobTicket(nullptr), E_POINTER);
  EXPECT_EQ(manager.UpdateDocumentTicket(nullptr), E_POINTER);
  EXPECT_EQ(manager.UpdatePageTicket(nullptr), E_POINTER);
  ComRef<IXMLDOMDocument2> out;
  // One argument is null at a time here and below, so each check is reached on its own.
  EXPECT_EQ(manager.LoadPartTicket(nullptr, out.Put()), E_POINTER);
  ComRef<xps_test::FakePartPrintTicket> part =
      xps_test::FakePartPrintTicket::Create(u"/t.xml", TicketXml());
  EXPECT_EQ(manager.LoadPartTicket(part, nullptr), E_POINTER);
}

TEST_F(PrintTicketManagerTest, LoadPartTicketKeepsWhiteSpace) {
  ComRef<xps_test::FakePartPrintTicket> part = xps_test::FakePartPrintTicket::Create(
      u"/t.xml", TicketXml("\n  " + ZodmFeature("PageZOdmNin1Type", "4in1") + "\n"));
  ComRef<IXMLDOMDocument2> ticket;
  ASSERT_EQ(manager.LoadPartTicket(part, ticket.Put()), S_OK);
  // The line break and the two spaces before the feature are a text node of white space alone.
  // Finding them in the output shows that the load kept that node.
  EXPECT_NE(DocumentXml(ticket).find("\n  <psf:Feature"), std::string::npos);
}

TEST_F(PrintTicketManagerTest, FailuresLeaveTheLevelAsItWas) {
  ComRef<FakeFixedDocumentSequence> sequence = FakeFixedDocumentSequence::Create(u"/s.fdseq");
  ASSERT_EQ(manager.UpdateJobTicket(sequence), S_OK);
  // The address is enough to notice a change, since a successful update would put another document
  // in the level's place.
  IXMLDOMDocument2* before = Document(kTicketLevelJob);

  // The part's own error code must come back unchanged, not folded into E_FAIL.
  sequence->FailGetPrintTicket(E_ACCESSDENIED);
  EXPECT_EQ(manager.UpdateJobTicket(sequence), E_ACCESSDENIED);
  EXPECT_EQ(Document(kTicketLevelJob), before);

  // S_OK lifts the failure set above; otherwise the update would stop there and never reach the
  // attached ticket.
  sequence->FailGetPrintTicket(S_OK);
  sequence->AttachTicket("<psf:PrintTicket");
  EXPECT_EQ(manager.UpdateJobTicket(sequence), E_FAIL) << "an unparsable ticket";
  EXPECT_EQ(Document(kTicketLevelJob), before);

  // A ticket without a print-ticket root does not merge.
  sequence->AttachTicket("<other/>");
  // This text parses, so the failure comes later than in the case before. Only failure as such is
  // pinned, not its code.
  EXPECT_TRUE(FAILED(manager.UpdateJobTicket(sequence)));
  EXPECT_EQ(Document(kTicketLevelJob), before);
}

TEST_F(PrintTicketManagerTest, EveryTicketItLoadsIsHeldToTheElementLimit) {
  // The root, the feature and the parameters: one element more than a ticket may hold.
  const std::string oversized = TicketXml(ZodmFeature("PageZOdmPaperSize", "A3") +
                                          xps_test::ParameterInits(kMaxTicketElements - 1));
  CXDPrintTicketManager fresh;
  ComRef<FakeReadStream> stream = FakeReadStream::Create(oversized);
  CXDBstr printer(u"Printer");
  EXPECT_EQ(fresh.Initialize(stream, printer.Get()), E_BASE_TICKET_TOO_LARGE) << "the base ticket";

  ComRef<FakeFixedDocumentSequence> sequence =
      FakeFixedDocumentSequence::Create(u"/s.fdseq", oversized);
  // GetTicket derives the job level from the fixture's base here, so there is a document that the
  // refused update could wrongly replace.
  IXMLDOMDocument2* before = Document(kTicketLevelJob);
  EXPECT_EQ(manager.UpdateJobTicket(sequence), E_JOB_TICKET_TOO_LARGE) << "a part's own ticket";
  EXPECT_EQ(Document(kTicketLevelJob), before);
  // Nor is the part's ticket kept as the level's own.
  int found = -1;
  // The oversized ticket does carry this feature, so an answer of 1 would mean that the refused
  // ticket had been stored.
  CXDBstr feature(u"PageZOdmPaperSize");
  EXPECT_EQ(manager.IsFeatureSpecified(feature.Get(), kTicketLevelJob, &found), S_OK);
  EXPECT_EQ(found, 0);
}

// A text larger than a ticket may be is refused while it is read, however few elements
// it holds.
TEST_F(PrintTicketManagerTest, EveryTicketItLoadsIsHeldToTheByteLimit) {
  // The padding alone is as long as the byte limit and the markup around it goes beyond. It adds
  // no elements, so the element limit cannot be what refuses the ticket.
  const std::string padding(kMaxTicketBytes, ' ');
  const std::string oversized = TicketXml(ZodmFeature("PageZOdmPaperSize", "A3") + padding);
  CXDPrintTicketManager fresh;
  ComRef<FakeReadStream> stream = FakeReadStream::Create(oversized);
  CXDBstr printer(u"Printer");
  EXPECT_EQ(fresh.Initialize(stream, printer.Get()), E_BASE_TICKET_TOO_LARGE) << "the base ticket";

  ComRef<FakeFixedDocumentSequence> sequence =
      FakeFixedDocumentSequence::Create(u"/s.fdseq", oversized);
  IXMLDOMDocument2* before = Document(kTicketLevelJob);
  EXPECT_EQ(manager.UpdateJobTicket(sequence), E_JOB_TICKET_TOO_LARGE) << "a part's own ticket";
  EXPECT_EQ(Document(kTicketLevelJob), before);
  // Just under the limit, the same ticket loads.
  const std::string fits =
      TicketXml(ZodmFeature("PageZOdmPaperSize", "A3") + padding.substr(0, kMaxTicketBytes / 2));
  ComRef<FakeReadStream> fitting = FakeReadStream::Create(fits);
  // The same manager refused a base just before, so this also shows that a failed Initialize can
  // be followed by a good one.
  EXPECT_EQ(fresh.Initialize(fitting, printer.Get()), S_OK);
}

// Each level's ticket beyond the limit is refused with the code that names the level; so is
// a merge of two tickets within it that would be beyond it. A text of tiny elements is
// counted before a tree is built of it.
TEST_F(PrintTicketManagerTest, ATicketBeyondTheLimitIsRefusedWithTheCodeOfItsLevel) {
  const std::string oversized = TicketXml(xps_test::ParameterInits(kMaxTicketElements));
  std::string elements;
  // Together with the root these make kMaxTicketElements + 1 elements, at only four characters
  // each.
  for (LONG i = 0; i < kMaxTicketElements; ++i)
    elements += "<a/>";
  const std::string tinyElements = TicketXml(elements);
  // Each half with its root is about half the limit, so either loads alone. A merge that keeps
  // both sets has kMaxTicketElements parameters and a root, one too many when the limit is even.
  // The differing last arguments keep the sets from being taken for the same parameters.
  const std::string half = TicketXml(xps_test::ParameterInits(kMaxTicketElements / 2, "A"));
  const std::string otherHalf = TicketXml(xps_test::ParameterInits(kMaxTicketElements / 2, "B"));
  // Small tickets beyond the XML reader's own limits: one element of 300 attributes, and
  // elements nested 300 deep.
  std::string wideElement = "<psf:ParameterInit name=\"psk:W\"";
  // The counter makes the names a0 to a299 distinct. A repeated attribute name would make the
  // markup malformed and test a parse error instead of a limit.
  for (int i = 0; i < 300; ++i)
    wideElement += " a" + std::to_string(i) + "=\"1\"";
  const std::string wide = TicketXml(wideElement + "/>");
  std::string nested;
  // Each turn wraps what the turns before built, so the text ends up as 300 elements, one inside
  // the other.
  for (int i = 0; i < 300; ++i)
    nested = "<psf:Property>" + nested + "</psf:Property>";
  const std::string deep = TicketXml(nested);
  struct Case {
    const char* what;
    std::string job;
    std::string document;
    std::string page;
    HRESULT expected;
  };
  const Case cases[] = {
      {"a job ticket", oversized, {}, {}, E_JOB_TICKET_TOO_LARGE},
      {"a job ticket of tiny elements", tinyElements, {}, {}, E_JOB_TICKET_TOO_LARGE},
      {"a document ticket", {}, oversized, {}, E_DOCUMENT_TICKET_TOO_LARGE},
      {"a page ticket", {}, {}, oversized, E_PAGE_TICKET_TOO_LARGE},
      {"a page ticket merged onto a document's", {}, half, otherHalf, E_PAGE_TICKET_TOO_LARGE},
      {"a job ticket with an element of too many attributes", wide, {}, {}, E_JOB_TICKET_TOO_LARGE},
      {"a document ticket nested too deep", {}, deep, {}, E_DOCUMENT_TICKET_TOO_LARGE},
      {"a page ticket with an element of too many attributes",
       {},
       {},
       wide,
       E_PAGE_TICKET_TOO_LARGE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new manager for each case keeps the levels of one case from being the parents of the next.
    // Its small base leaves the parts' tickets as the only cause of a refusal.
    CXDPrintTicketManager tickets;
    ComRef<FakeReadStream> stream = FakeReadStream::Create(TicketXml());
    CXDBstr printer(u"Printer");
    ASSERT_EQ(tickets.Initialize(stream, printer.Get()), S_OK);
    // The updates stop at the first failure, so hr belongs to the level that refused. In the merge
    // case the document's half must pass first: a refusal there would give the document's code,
    // not the expected page code.
    HRESULT hr = tickets.UpdateJobTicket(FakeFixedDocumentSequence::Create(u"/s.fdseq", c.job));
    if (SUCCEEDED(hr))
      hr = tickets.UpdateDocumentTicket(FakeFixedDocument::Create(u"/d.fdoc", c.document));
    if (SUCCEEDED(hr))
      hr = tickets.UpdatePageTicket(FakeFixedPage::Create(u"/p.fpage", {}, c.page));
    EXPECT_EQ(hr, c.expected);
  }
}

// IsFeatureSpecified tests the parts' own tickets; its answer is sticky.
class FeatureSpecifiedTest : public PrintTicketManagerTest {
 protected:
  void SetUp() override {
    PrintTicketManagerTest::SetUp();
    // A page ticket can only merge onto an existing document level, so one is made here; without
    // it the page updates of these tests would answer E_PENDING.
    ASSERT_EQ(manager.UpdateDocumentTicket(FakeFixedDocument::Create(u"/d.fdoc")), S_OK);
  }
  // Gives a level its own raw ticket; the merge's answer does not matter here.
  void SetJobTicket(const std::string& xml) {
    manager.UpdateJobTicket(FakeFixedDocumentSequence::Create(u"/s.fdseq", xml));
  }
  void SetPageTicket(const std::string& xml) {
    manager.UpdatePageTicket(FakeFixedPage::Create(u"/p.fpage", "", xml));
  }
  // found as answered, -1 when it was not written.
  int Found(const char16_t* feature, int level, HRESULT expected = S_OK) {
    // The level is taken as an int so that tests can pass values outside the enumeration. The
    // check below is not fatal, so found is returned even when the code differs.
    int found = -1;
    CXDBstr name(feature);
    EXPECT_EQ(manager.IsFeatureSpecified(name.Get(), static_cast<TicketLevel>(level), &found),
              expected);
    return found;
  }
};

TEST_F(FeatureSpecifiedTest, NothingFoundWithoutRawTickets) {
  EXPECT_EQ(Found(u"PageZOdmPaperSize", kTicketLevelJob), 0);
  EXPECT_EQ(Found(u"PageZOdmPaperSize", kTicketLevelPage), 0);
  EXPECT_EQ(Found(u"", kTicketLevelPage), -1) << "an empty name answers at once";
  // Null is accepted for both arguments: the name is looked at first, and without one the output
  // pointer is not needed.
  EXPECT_EQ(manager.IsFeatureSpecified(nullptr, kTicketLevelPage, nullptr), S_OK);
}

TEST_F(FeatureSpecifiedTest, FoundInTheJobTicketAnswersEveryLaterQuery) {
  SetJobTicket(Ticket("PageZOdmPaperSize", "A4"));
  // A miss is not remembered. Only the hit in the next query makes the answer stick, after which
  // neither the feature's name nor the level matters.
  EXPECT_EQ(Found(u"PageZOdmPaperOrientation", kTicketLevelJob), 0);
  EXPECT_EQ(Found(u"PageZOdmPaperSize", kTicketLevelJob), 1);
  // A page ticket that could not even be read is not looked at any more.
  SetPageTicket("<unreadable/>");
  EXPECT_EQ(Found(u"PageZOdmOutputPaperSize", kTicketLevelPage), 1);
  EXPECT_EQ(Found(u"Anything", kTicketLevelDocument), 1);
}

TEST_F(FeatureSpecifiedTest, OnlyTheZodmFeatureCounts) {
  // The feature has the same local name but the psk prefix. The query passes the bare name, so the
  // manager itself must tie it to the zodm namespace.
  SetJobTicket(TicketXml(xps_test::PskFeature("PageZOdmPaperSize", "A4")));
  EXPECT_EQ(Found(u"PageZOdmPaperSize", kTicketLevelJob), 0);
}

TEST_F(FeatureSpecifiedTest, PageWithoutTicketKeepsTheEarlierPagesRawTicket) {
  SetPageTicket(Ticket("PageZOdmPaperSize", "A3"));
  // The second page brings no ticket, and the raw ticket of the first stays in place. No query
  // came before the one below, so its 1 is read from that ticket and is not a remembered answer.
  ASSERT_EQ(manager.UpdatePageTicket(FakeFixedPage::Create(u"/p2.fpage")), S_OK);
  EXPECT_EQ(Found(u"PageZOdmPaperSize", kTicketLevelPage), 1);
}

TEST_F(FeatureSpecifiedTest, LevelOutsideTheRangeStillReportsWhatWasFound) {
  // The 0 shows that found is written although the call fails; an untouched output would have
  // stayed -1.
  EXPECT_EQ(Found(u"PageZOdmPaperSize", 5, E_INVALIDARG), 0);
  SetPageTicket(Ticket("PageZOdmPaperSize", "A3"));
  EXPECT_EQ(Found(u"PageZOdmPaperSize", kTicketLevelPage), 1);
  // Once a feature was found, a bad level still gives E_INVALIDARG, but with the remembered 1 in
  // the output.
  EXPECT_EQ(Found(u"PageZOdmPaperSize", 5, E_INVALIDARG), 1);
  EXPECT_EQ(Found(u"PageZOdmPaperSize", -1, E_INVALIDARG), 1);
}

TEST_F(FeatureSpecifiedTest, RawTicketWithoutTicketRootIsAnError) {
  // The merge of this ticket fails, yet it is kept as the page's raw ticket, unlike one refused
  // for its size. The query below therefore meets it and fails.
  SetPageTicket("<unreadable/>");
  int found = -1;
  CXDBstr name(u"PageZOdmPaperSize");
  EXPECT_TRUE(FAILED(manager.IsFeatureSpecified(name.Get(), kTicketLevelPage, &found)));
  // The failed query leaves no lasting mark: the job level is still searched and answers 0.
  EXPECT_EQ(Found(u"PageZOdmPaperSize", kTicketLevelJob), 0) << "other levels are still tested";
}

}  // namespace
