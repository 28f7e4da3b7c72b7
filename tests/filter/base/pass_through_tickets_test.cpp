// A filter with no hook of its own keeps the job and document ticket levels of the parts
// it passes on, and leaves the page level to the filters that read pages.
#include <gtest/gtest.h>

#include "tests/filter/base/scripted_xps_filter.h"
#include "tests/support/dom_documents.h"
#include "tests/support/fake_fixed_document.h"
#include "tests/support/fake_fixed_document_sequence.h"
#include "tests/support/fake_fixed_page.h"
#include "tests/support/fake_pipeline.h"
#include "tests/support/ticket_xml.h"

namespace {

using xps_test::ComRef;
using xps_test::TicketXml;
using xps_test::ZodmFeature;

std::string Nin1(const std::string& option) {
  return TicketXml(ZodmFeature("PageZOdmNin1Type", option));
}

bool LevelHas(ScriptedXpsFilter* filter, TicketLevel level, const std::string& option) {
  IXMLDOMDocument2* ticket = nullptr;
  if (FAILED(filter->GetTicketManager().GetTicket(level, &ticket)))
    return false;
  return xps_test::DocumentXml(ticket).find("zodm:" + option + "\"") != std::string::npos;
}

TEST(PassThroughTicketsTest, DefaultHooksKeepTheJobAndDocumentLevels) {
  xps_test::FakePipeline pipeline(Nin1("2in1"));
  ComRef<ScriptedXpsFilter> filter = ScriptedXpsFilter::Create();
  pipeline.provider->Add(xps_test::FakeFixedDocumentSequence::Create(u"/s.fdseq", Nin1("9in1")));
  pipeline.provider->Add(xps_test::FakeFixedDocument::Create(u"/d.fdoc", Nin1("4in1")));
  pipeline.provider->Add(
      xps_test::FakeFixedPage::Create(u"/p.fpage", "<FixedPage/>", Nin1("16in1")));
  ASSERT_EQ(pipeline.Initialize(filter), S_OK);
  ASSERT_EQ(filter->StartOperation(), S_OK);
  EXPECT_EQ(pipeline.consumer->sent().size(), 3u);
  EXPECT_TRUE(LevelHas(filter, kTicketLevelJob, "9in1"));
  EXPECT_TRUE(LevelHas(filter, kTicketLevelDocument, "4in1"));
  // The page's own ticket was not read: the page level derives from the document.
  EXPECT_TRUE(LevelHas(filter, kTicketLevelPage, "4in1"));
}

}  // namespace
