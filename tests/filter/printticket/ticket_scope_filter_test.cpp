/*
 * Checks which names each scope lets through, first by asking the filter directly and then by
 * running whole merges. The table test builds one filter on an empty ticket and moves it from
 * level to level with SetScope. The other tests go through RunMerge and read the result back with
 * XPath, so they see what is really left in the ticket. Scope narrows from job over document to
 * page: a job ticket keeps all the names used here, a page ticket drops job and document names
 * alike.
 */
#include "xps/filter/printticket/ticket_scope_filter.h"

#include <gtest/gtest.h>

#include "tests/filter/printticket/ticket_merge_fixture.h"
#include "tests/support/ticket_xml.h"
#include "xps/filter/printticket/ticket_merge.h"

namespace {

using namespace xps_test;

// The level is read from the start of the name after a non-empty prefix. An empty prefix
// (:JobAtTheStart), no prefix at all, or Job further inside the name (psk:PageJobLike) leaves a
// name in scope at all three levels.
TEST(TicketScopeFilterTest, NamesInScopeTable) {
  const struct {
    const char16_t* name;
    bool page;
    bool document;
    bool job;
  } cases[] = {
      {u"psk:PageMediaSize", true, true, true},
      {u"psk:DocumentDuplex", false, true, true},
      {u"psk:JobDuplexAllDocumentsContiguously", false, false, true},
      {u"zodm:JobZOdmOverlayCreate", false, false, true},
      {u":JobAtTheStart", true, true, true},
      {u"JobWithoutPrefix", true, true, true},
      {u"psk:PageJobLike", true, true, true},
      {u"xsd:integer", true, true, true},
  };
  ComRef<IXMLDOMDocument2> ticket = LoadDocumentXml(TicketXml());
  ASSERT_TRUE(ticket);
  CXDTicketScopeFilter filter(ticket);
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.name));
    filter.SetScope(kTicketLevelPage);
    EXPECT_EQ(c.page, filter.IsNameInScope(c.name));
    filter.SetScope(kTicketLevelDocument);
    EXPECT_EQ(c.document, filter.IsNameInScope(c.name));
    filter.SetScope(kTicketLevelJob);
    EXPECT_EQ(c.job, filter.IsNameInScope(c.name));
  }
}

// The two neighbouring job features catch a walk that loses its place after removing a node. The
// job name inside PageMediaSize shows that filtering reaches below the top level.
const std::string kMixedLevels =
    "<psf:ParameterInit name=\"psk:JobCopiesAllDocuments\">"
    "<psf:Value xsi:type=\"xsd:integer\">2</psf:Value></psf:ParameterInit>" +
    PskFeature("JobDuplexAllDocumentsContiguously", "OneSided") +
    PskFeature("JobStapleAllDocuments", "None") +  // a second job name right after
    PskFeature("DocumentDuplex", "TwoSidedLongEdge") +
    "<!-- kept --><psf:Feature name=\"psk:PageMediaSize\"><psf:Option name=\"psk:ISOA4\">"
    "<psf:ScoredProperty name=\"psk:JobMediaHint\"><psf:Value>x</psf:Value>"
    "</psf:ScoredProperty>"
    "<psf:ScoredProperty name=\"psk:MediaSizeWidth\"><psf:Value>210000</psf:Value>"
    "</psf:ScoredProperty></psf:Option></psf:Feature>" +
    ZodmFeature("PageZOdmNin1", "Off") + ZodmFeature("JobZOdmOverlayCreate", "Off") +
    "<psf:Property name=\"psk:DocumentName\"><psf:Value>d</psf:Value></psf:Property>";

TEST(TicketScopeFilterTest, EachLevelKeepsItsOwnAndNarrowerNames) {
  const struct {
    TicketLevel scope;
    const char* topLevel;
    const char* scored;
  } cases[] = {
      {kTicketLevelJob,
       "psk:JobCopiesAllDocuments|psk:JobDuplexAllDocumentsContiguously|"
       "psk:JobStapleAllDocuments|psk:DocumentDuplex|psk:PageMediaSize|zodm:PageZOdmNin1|"
       "zodm:JobZOdmOverlayCreate|psk:DocumentName",
       "psk:JobMediaHint|psk:MediaSizeWidth"},
      {kTicketLevelDocument,
       "psk:DocumentDuplex|psk:PageMediaSize|zodm:PageZOdmNin1|psk:DocumentName",
       "psk:MediaSizeWidth"},
      {kTicketLevelPage, "psk:PageMediaSize|zodm:PageZOdmNin1", "psk:MediaSizeWidth"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scope);
    // An empty base: the result is the delta, filtered.
    const MergeOutcome outcome = RunMerge(TicketXml(), TicketXml(kMixedLevels), c.scope);
    // A failed ASSERT leaves the whole test, so later scopes are not tried after a merge that went
    // wrong.
    ASSERT_EQ(S_PT_NO_CONFLICT, outcome.result);
    EXPECT_EQ(c.topLevel, SelectTexts(outcome.xml, "/psf:PrintTicket/*/@name"));
    EXPECT_EQ(c.scored, SelectTexts(outcome.xml, "//psf:ScoredProperty/@name"));
    EXPECT_EQ("kept", SelectTexts(outcome.xml, "/psf:PrintTicket/comment()"));
  }
}

// The job feature comes from the base ticket here, not from the delta, so the scope has to apply
// to the whole merged result.
TEST(TicketScopeFilterTest, FilteringAMergedTicket) {
  const MergeOutcome outcome =
      RunMerge(TicketXml(PskFeature("JobInputBin", "AutoSelect")),
               TicketXml(PskFeature("PageOrientation", "Landscape")), kTicketLevelPage);
  ASSERT_EQ(S_PT_NO_CONFLICT, outcome.result);
  EXPECT_EQ("psk:PageOrientation", SelectTexts(outcome.xml, "/psf:PrintTicket/*/@name"));
}

}  // namespace
