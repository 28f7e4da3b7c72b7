// The effective ticket of each level through a job whose parts carry tickets of their
// own at some levels and none at others.
#include <gtest/gtest.h>

#include "tests/support/dom_documents.h"
#include "tests/support/fake_fixed_document.h"
#include "tests/support/fake_fixed_document_sequence.h"
#include "tests/support/fake_fixed_page.h"
#include "tests/support/fake_read_stream.h"
#include "tests/support/ticket_xml.h"
#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/printticket/print_ticket_manager.h"

namespace {

using xps_test::ComRef;
using xps_test::DocumentXml;
using xps_test::FakeFixedDocument;
using xps_test::FakeFixedDocumentSequence;
using xps_test::FakeFixedPage;
using xps_test::TicketXml;
using xps_test::ZodmFeature;

// Every ticket of these jobs sets the N-in-1 type; the option names the level it came
// from, so that each effective ticket shows where its setting was inherited from.
std::string Nin1(const std::string& option) {
  return TicketXml(ZodmFeature("PageZOdmNin1Type", option));
}

// One part of a job: its kind (s sequence, d document, p page) and its own ticket's
// N-in-1 option ("" for a part without a ticket), then the N-in-1 option expected at
// the job, document and page levels after the part ("-" where not checked).
struct Step {
  char kind;
  const char* own;
  const char* job;
  const char* document;
  const char* page;
};

class PrintTicketLevelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ComRef<xps_test::FakeReadStream> base = xps_test::FakeReadStream::Create(Nin1("2in1"));
    CXDBstr printer(u"Printer");
    ASSERT_EQ(manager.Initialize(base, printer.Get()), S_OK);
  }

  std::string Option(TicketLevel level) {
    IXMLDOMDocument2* ticket = nullptr;
    if (FAILED(manager.GetTicket(level, &ticket)))
      return "<none>";
    const std::string xml = DocumentXml(ticket);
    const std::string key = "name=\"zodm:";
    const size_t feature = xml.find("zodm:PageZOdmNin1Type");
    if (feature == std::string::npos)
      return "<absent>";
    const size_t option = xml.find(key, feature + 1);
    return xml.substr(option + key.size(),
                      xml.find('"', option + key.size()) - option - key.size());
  }

  void RunSteps(const std::vector<Step>& steps) {
    int index = 0;
    for (const Step& step : steps) {
      SCOPED_TRACE(testing::Message() << "step " << index++ << " " << step.kind << " " << step.own);
      const std::string own = *step.own != 0 ? Nin1(step.own) : std::string();
      HRESULT hr = E_FAIL;
      switch (step.kind) {
        case 's':
          hr = manager.UpdateJobTicket(FakeFixedDocumentSequence::Create(u"/s.fdseq", own));
          break;
        case 'd':
          hr = manager.UpdateDocumentTicket(FakeFixedDocument::Create(u"/d.fdoc", own));
          break;
        default:
          hr = manager.UpdatePageTicket(FakeFixedPage::Create(u"/p.fpage", "", own));
          break;
      }
      ASSERT_EQ(hr, S_OK);
      const std::pair<TicketLevel, const char*> expected[] = {{kTicketLevelJob, step.job},
                                                              {kTicketLevelDocument, step.document},
                                                              {kTicketLevelPage, step.page}};
      for (const auto& level : expected) {
        if (std::string(level.second) != "-") {
          EXPECT_EQ(Option(level.first), level.second) << "level " << level.first;
        }
      }
    }
  }

  CXDPrintTicketManager manager;
};

TEST_F(PrintTicketLevelsTest, EachLevelMergesOntoItsParentOrClonesIt) {
  RunSteps({
      {'s', "", "2in1", "-", "-"},
      {'d', "4in1", "2in1", "4in1", "-"},
      {'p', "", "2in1", "4in1", "4in1"},
      {'p', "9in1", "2in1", "4in1", "9in1"},
      // A page without a ticket after one with a ticket: a clone of the document.
      {'p', "", "2in1", "4in1", "4in1"},
      {'p', "16in1", "2in1", "4in1", "16in1"},
      // A merged document leaves the page level until the next page arrives.
      {'d', "6in1", "2in1", "6in1", "16in1"},
      {'p', "", "2in1", "6in1", "6in1"},
      // A document without a ticket re-makes itself and the page from the job.
      {'d', "", "2in1", "2in1", "2in1"},
  });
}

TEST_F(PrintTicketLevelsTest, JobTicketReachesEveryNarrowerLevel) {
  RunSteps({
      {'s', "9in1", "9in1", "-", "-"},
      {'d', "", "9in1", "9in1", "-"},
      {'p', "", "9in1", "9in1", "9in1"},
      {'p', "4in1", "9in1", "9in1", "4in1"},
  });
}

TEST_F(PrintTicketLevelsTest, PageTicketLosesTheFeaturesOfWiderLevels) {
  ASSERT_EQ(manager.UpdateDocumentTicket(FakeFixedDocument::Create(u"/d.fdoc")), S_OK);
  const std::string own =
      TicketXml(ZodmFeature("PageZOdmNin1Type", "4in1") + ZodmFeature("JobZOdmChapter", "ON") +
                ZodmFeature("DocumentZOdmBinding", "Left"));
  ASSERT_EQ(manager.UpdatePageTicket(FakeFixedPage::Create(u"/p.fpage", "", own)), S_OK);
  IXMLDOMDocument2* page = nullptr;
  ASSERT_EQ(manager.GetTicket(kTicketLevelPage, &page), S_OK);
  const std::string xml = DocumentXml(page);
  EXPECT_NE(xml.find("zodm:4in1"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("JobZOdmChapter"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("DocumentZOdmBinding"), std::string::npos) << xml;
}

}  // namespace

namespace {

// One part of a job, as in Step, and whether the document and the page level are the very
// tickets they were before the part (checked after every part, so each level exists).
struct KeptStep {
  Step step;
  bool documentKept;
  bool pageKept;
};

class PrintTicketKeptLevelsTest : public PrintTicketLevelsTest {
 protected:
  IXMLDOMDocument2* Ticket(TicketLevel level) {
    IXMLDOMDocument2* ticket = nullptr;
    EXPECT_EQ(manager.GetTicket(level, &ticket), S_OK);
    return ticket;
  }
};

// A part without a ticket makes its level and the narrower ones clones of the parent; a
// level that already is such a clone (of the same parent content) stays as it is, since a
// new clone would hold the same. Each level still reads what its parts give it.
TEST_F(PrintTicketKeptLevelsTest, ALevelAlreadyACloneOfItsParentIsKept) {
  const KeptStep steps[] = {
      {{'s', "", "2in1", "2in1", "2in1"}, true, true},
      {{'d', "", "2in1", "2in1", "2in1"}, true, true},
      {{'p', "", "2in1", "2in1", "2in1"}, true, true},
      {{'d', "", "2in1", "2in1", "2in1"}, true, true},
      // A merged document leaves the page until the next page; that page is a new clone.
      {{'d', "4in1", "2in1", "4in1", "2in1"}, false, true},
      {{'p', "", "2in1", "4in1", "4in1"}, true, false},
      {{'p', "", "2in1", "4in1", "4in1"}, true, true},
      // The next document without a ticket is a clone of the job again.
      {{'d', "", "2in1", "2in1", "2in1"}, false, false},
      {{'p', "9in1", "2in1", "2in1", "9in1"}, true, false},
      {{'d', "", "2in1", "2in1", "2in1"}, true, false},
      {{'s', "", "2in1", "2in1", "2in1"}, true, true},
      {{'s', "16in1", "16in1", "2in1", "2in1"}, true, true},
      {{'d', "", "16in1", "16in1", "16in1"}, false, false},
      {{'p', "", "16in1", "16in1", "16in1"}, true, true},
  };
  // Held, so that a new ticket cannot take the place of one released.
  CXDComPtr<IXMLDOMDocument2> document = Ticket(kTicketLevelDocument);
  CXDComPtr<IXMLDOMDocument2> page = Ticket(kTicketLevelPage);
  int index = 0;
  for (const KeptStep& step : steps) {
    SCOPED_TRACE(testing::Message() << "kept step " << index++);
    RunSteps({step.step});
    IXMLDOMDocument2* nowDocument = Ticket(kTicketLevelDocument);
    IXMLDOMDocument2* nowPage = Ticket(kTicketLevelPage);
    EXPECT_EQ(nowDocument == document.Get(), step.documentKept);
    EXPECT_EQ(nowPage == page.Get(), step.pageKept);
    document = nowDocument;
    page = nowPage;
  }
}

// The content of each level: a clone has its parent's content one clone step on, a merged
// ticket content of its own; a level that is not set has none.
TEST_F(PrintTicketKeptLevelsTest, ContentIdsFollowClonesAndMerges) {
  EXPECT_FALSE(manager.GetContentId(kTicketLevelJob).IsKnown());
  EXPECT_FALSE(manager.GetContentId(static_cast<TicketLevel>(5)).IsKnown());
  RunSteps({{'p', "", "2in1", "2in1", "2in1"}});
  const CXDTicketContentId job = manager.GetContentId(kTicketLevelJob);
  const CXDTicketContentId document = manager.GetContentId(kTicketLevelDocument);
  const CXDTicketContentId page = manager.GetContentId(kTicketLevelPage);
  ASSERT_TRUE(job.IsKnown());
  EXPECT_TRUE(document.Matches(job.Cloned()));
  EXPECT_TRUE(page.Matches(document.Cloned()));
  EXPECT_FALSE(page.Matches(document));
  EXPECT_FALSE(CXDTicketContentId().Matches(CXDTicketContentId()));

  RunSteps({{'p', "4in1", "2in1", "2in1", "4in1"}});
  const CXDTicketContentId merged = manager.GetContentId(kTicketLevelPage);
  EXPECT_TRUE(merged.IsKnown());
  EXPECT_FALSE(merged.Matches(page));
  EXPECT_FALSE(merged.Matches(document.Cloned()));
  // The same own ticket merged again is new content all the same: only clones share it.
  RunSteps({{'p', "4in1", "2in1", "2in1", "4in1"}});
  EXPECT_FALSE(manager.GetContentId(kTicketLevelPage).Matches(merged));
  RunSteps({{'p', "", "2in1", "2in1", "2in1"}});
  EXPECT_TRUE(manager.GetContentId(kTicketLevelPage).Matches(page));
}

}  // namespace
