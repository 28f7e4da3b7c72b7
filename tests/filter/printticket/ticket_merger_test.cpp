/*
 * Checks how a delta print ticket is merged onto a base ticket, mostly through one table of base
 * markup, delta markup and the XPath results expected afterwards. Small string builders compose
 * the elements, TicketXml makes a ticket of them, and RunMerge returns a result code together with
 * the merged markup. That markup is parsed again before the XPaths run, so the checks see what was
 * written out. Two further tests cover refusals: a null delta and a feature without a name.
 */
#include "xps/filter/printticket/ticket_merger.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/filter/printticket/ticket_merge_fixture.h"
#include "tests/support/ticket_xml.h"
#include "xps/filter/printticket/ticket_merge.h"

namespace {

using namespace xps_test;

// The type is a parameter so that a row can keep the text and change nothing but xsi:type, as the
// row does that turns the value 2 from xsd:integer into xsd:string. The text goes into the markup
// unescaped, so it must not hold characters such as < or &.
std::string IntValue(const std::string& text, const std::string& type = "xsd:integer") {
  return "<psf:Value xsi:type=\"" + type + "\">" + text + "</psf:Value>";
}

std::string Scored(const std::string& name, const std::string& content) {
  return "<psf:ScoredProperty name=\"" + name + "\">" + content + "</psf:ScoredProperty>";
}

// An empty name leaves the attribute out altogether instead of writing an empty one. The
// ParameterRef rows use such unnamed options on both sides, so that the scored property below them
// is what gets merged.
std::string Option(const std::string& name, const std::string& content = "") {
  const std::string attribute = name.empty() ? "" : " name=\"" + name + "\"";
  return "<psf:Option" + attribute + ">" + content + "</psf:Option>";
}

std::string Feature(const std::string& name, const std::string& content) {
  return "<psf:Feature name=\"" + name + "\">" + content + "</psf:Feature>";
}

std::string Init(const std::string& name, const std::string& value) {
  return "<psf:ParameterInit name=\"" + name + "\">" + value + "</psf:ParameterInit>";
}

std::string Ref(const std::string& name) {
  return "<psf:ParameterRef name=\"" + name + "\"/>";
}

// Width stands before height, and the row that expects psk:MediaSizeWidth|psk:MediaSizeHeight
// depends on that order. The numbers are microns: an A4 sheet measures 210 by 297 mm.
const std::string kMediaA4 = Feature("psk:PageMediaSize",
                                     Option("psk:ISOA4",
                                            Scored("psk:MediaSizeWidth", IntValue("210000")) +
                                                Scored("psk:MediaSizeHeight", IntValue("297000"))));

// The expected string holds the texts of the matched nodes in document order, joined by a vertical
// bar, such as 5|3 for two parameters. An empty string means that nothing matched, which is how a
// row states that something must be absent.
struct Check {
  std::string xpath;
  std::string expected;
};

struct MergeCase {
  const char* title;
  std::string base;   // features of the base ticket
  std::string delta;  // features of the delta ticket
  std::vector<Check> checks;
};

TEST(TicketMergerTest, MergeTable) {
  // Two neighbouring rows show the rule for options. Against A4 with 210000 by 297000, a delta
  // naming ISOA3 with a width alone drops the old height, because the whole option is exchanged. A
  // delta naming ISOA4 with the height 300000 keeps the width 210000, because the same option is
  // merged property by property.
  const MergeCase cases[] = {
      {"an equal Value leaves the base as it is",
       Init("psk:JobCopiesAllDocuments", IntValue("2")),
       Init("psk:JobCopiesAllDocuments", IntValue("2")),
       {{"//psf:ParameterInit/psf:Value", "2"}, {"//psf:Value/@xsi:type", "xsd:integer"}}},
      {"a Value differing in its type only replaces the base's",
       Init("psk:JobCopiesAllDocuments", IntValue("2")),
       Init("psk:JobCopiesAllDocuments", IntValue("2", "xsd:string")),
       {{"//psf:ParameterInit/psf:Value/@xsi:type", "xsd:string"}}},
      {"a parameter's value is replaced, a new parameter appended",
       Init("psk:JobCopiesAllDocuments", IntValue("2")),
       Init("psk:JobCopiesAllDocuments", IntValue("5")) +
           Init("psk:DocumentCopiesAllPages", IntValue("3")),
       {{"/psf:PrintTicket/psf:ParameterInit/@name",
         "psk:JobCopiesAllDocuments|psk:DocumentCopiesAllPages"},
        {"//psf:ParameterInit/psf:Value", "5|3"}}},
      {"another option replaces the base's with its scored properties",
       kMediaA4,
       Feature("psk:PageMediaSize",
               Option("psk:ISOA3", Scored("psk:MediaSizeWidth", IntValue("297000")))),
       {{"//psf:Feature/psf:Option/@name", "psk:ISOA3"},
        {"//psf:ScoredProperty/@name", "psk:MediaSizeWidth"},
        {"//psf:Value", "297000"}}},
      {"the same option with another scored value replaces that value only",
       kMediaA4,
       Feature("psk:PageMediaSize",
               Option("psk:ISOA4", Scored("psk:MediaSizeHeight", IntValue("300000")))),
       {{"//psf:Option/@name", "psk:ISOA4"},
        {"//psf:ScoredProperty/@name", "psk:MediaSizeWidth|psk:MediaSizeHeight"},
        {"//psf:ScoredProperty[@name='psk:MediaSizeHeight']/psf:Value", "300000"},
        {"//psf:ScoredProperty[@name='psk:MediaSizeWidth']/psf:Value", "210000"}}},
      {"a feature the base lacks is appended whole to the root",
       kMediaA4,
       Feature("psk:PageOrientation", Option("psk:Landscape")),
       {{"/psf:PrintTicket/psf:Feature/@name", "psk:PageMediaSize|psk:PageOrientation"},
        {"/psf:PrintTicket/psf:Feature[2]/psf:Option/@name", "psk:Landscape"}}},
      {"a base feature without an option gains a second feature",
       "<psf:Feature name=\"psk:PageOrientation\"/>",
       Feature("psk:PageOrientation", Option("psk:Portrait")),
       {{"/psf:PrintTicket/psf:Feature/@name", "psk:PageOrientation|psk:PageOrientation"},
        {"//psf:Option/@name", "psk:Portrait"}}},
      {"a delta Value beside the base's ParameterRef",
       Feature("psk:PageMediaSize",
               Option("", Scored("psk:MediaSizeWidth", Ref("psk:PageMediaSizeMediaSizeWidth")))),
       Feature("psk:PageMediaSize", Option("", Scored("psk:MediaSizeWidth", IntValue("1000")))),
       {{"//psf:ScoredProperty/@name", "psk:MediaSizeWidth"},
        {"//psf:ScoredProperty/psf:ParameterRef/@name", "psk:PageMediaSizeMediaSizeWidth"},
        {"//psf:ScoredProperty/psf:Value", "1000"}}},
      {"a delta ParameterRef replaces the base's Value in one scored property",
       Feature("psk:PageMediaSize", Option("", Scored("psk:MediaSizeWidth", IntValue("1000")))),
       Feature("psk:PageMediaSize",
               Option("", Scored("psk:MediaSizeWidth", Ref("psk:PageMediaSizeMediaSizeWidth")))) +
           Init("psk:PageMediaSizeMediaSizeWidth", IntValue("2000")),
       {{"//psf:ScoredProperty/@name", "psk:MediaSizeWidth"},
        {"//psf:ScoredProperty/psf:ParameterRef/@name", "psk:PageMediaSizeMediaSizeWidth"},
        {"//psf:ScoredProperty/psf:Value", ""},
        {"//psf:ParameterInit/psf:Value", "2000"}}},
      {"another ParameterRef replaces the base's",
       Feature("psk:PageMediaSize", Option("", Scored("psk:MediaSizeWidth", Ref("psk:Old")))),
       Feature("psk:PageMediaSize", Option("", Scored("psk:MediaSizeWidth", Ref("psk:New")))),
       {{"//psf:ScoredProperty/psf:ParameterRef/@name", "psk:New"}}},
      {"properties merge like features",
       "<psf:Property name=\"psk:DisplayName\">" + IntValue("Base", "xsd:string") +
           "</psf:Property>",
       "<psf:Property name=\"psk:DisplayName\">" + IntValue("Delta", "xsd:string") +
           "</psf:Property>",
       {{"//psf:Property/psf:Value", "Delta"}}},
      {"comments, text and unknown elements are not merged",
       kMediaA4,
       "<!-- note --><psf:Unknown name=\"psk:X\"/><psk:Other/>" +
           Feature("psk:PageMediaSize", "<!-- inside -->" + Option("psk:ISOA4")),
       {{"/psf:PrintTicket/*/@name", "psk:PageMediaSize"},
        {"//comment()", ""},
        {"//psf:Option/@name", "psk:ISOA4"}}},
      {"attributes of a copied node are kept",
       kMediaA4,
       "<psf:Feature name=\"psk:Extra\" custom=\"yes\">" + Option("psk:On") + "</psf:Feature>",
       {{"//psf:Feature/@custom", "yes"},
        {"/psf:PrintTicket/psf:Feature/@name", "psk:PageMediaSize|psk:Extra"}}},
  };
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.title);
    const MergeOutcome outcome = RunMerge(TicketXml(c.base), TicketXml(c.delta), kTicketLevelJob);
    // ASSERT leaves the test function, so one failing merge also stops the rows after it, while
    // the EXPECT in the inner loop lets the remaining XPaths of a row run.
    ASSERT_EQ(S_PT_NO_CONFLICT, outcome.result);
    ComRef<IXMLDOMDocument2> merged = LoadDocumentXml(outcome.xml);
    ASSERT_TRUE(merged) << outcome.xml;
    for (const Check& check : c.checks) {
      EXPECT_EQ(check.expected, SelectTexts(merged, check.xpath)) << check.xpath << "\n"
                                                                  << outcome.xml;
    }
  }
}

TEST(TicketMergerTest, ANullDeltaIsRefused) {
  ComRef<IXMLDOMDocument2> base = LoadDocumentXml(TicketXml());
  ASSERT_TRUE(base);
  // Merge is called on the object itself because RunMerge takes markup and so has no way to pass a
  // null delta. The base is a loaded ticket, which leaves the delta as the cause of E_POINTER.
  CXDTicketMerger merger(base);
  EXPECT_EQ(E_POINTER, merger.Merge(nullptr));
}

// The base ticket is well formed here, so the error comes from the delta's nameless feature. The
// merge must end with E_INVALIDARG and give back no markup, not even the unchanged base.
TEST(TicketMergerTest, AFeatureWithoutANameEndsTheMerge) {
  const MergeOutcome outcome =
      RunMerge(TicketXml(kMediaA4), TicketXml("<psf:Feature>" + Option("psk:X") + "</psf:Feature>"),
               kTicketLevelJob);
  EXPECT_EQ(E_INVALIDARG, outcome.result);
  EXPECT_EQ("", outcome.xml);
}

}  // namespace
