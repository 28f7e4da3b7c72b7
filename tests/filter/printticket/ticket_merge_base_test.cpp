#include "xps/filter/printticket/ticket_merge_base.h"

#include <gtest/gtest.h>

#include "tests/filter/printticket/ticket_merge_fixture.h"
#include "tests/support/ticket_xml.h"
#include "xps/filter/printticket/merge_result_codes.h"

namespace {

using namespace xps_test;

std::string Path(CXDTicketMergeBase& ticket,
                 const char16_t* name,
                 PrintSchemaNodeKind kind,
                 const char16_t* start = u"/psf:PrintTicket") {
  CXDWideString path(start);
  const HRESULT hr = ticket.AppendPathStep(name, kind, &path);
  return FAILED(hr) ? "#failed" : Narrow(path.GetBuffer());
}

TEST(TicketMergeBaseTest, PathStepsByKind) {
  ComRef<IXMLDOMDocument2> document = LoadDocumentXml(TicketXml());
  ASSERT_TRUE(document);
  CXDTicketMergeBase ticket(document);
  const struct {
    const char16_t* name;
    PrintSchemaNodeKind kind;
    const char* expected;
  } cases[] = {
      {u"psk:A", kNodeFeature, "/psf:PrintTicket/psf:Feature[@name = \"psk:A\"]"},
      {u"psk:A", kNodeProperty, "/psf:PrintTicket/psf:Property[@name = \"psk:A\"]"},
      {u"psk:A", kNodeParameterInit, "/psf:PrintTicket/psf:ParameterInit[@name = \"psk:A\"]"},
      {u"psk:A", kNodeScoredProperty, "/psf:PrintTicket/psf:ScoredProperty[@name=\"psk:A\"]"},
      {u"psk:A", kNodeOption, "/psf:PrintTicket/psf:Option[@name=\"psk:A\"]"},
      {u"", kNodeOption, "/psf:PrintTicket/psf:Option"},
      {u"psk:A", kNodeParameterRef, "/psf:PrintTicket/psf:ParameterRef[@name=\"psk:A\"]"},
      {nullptr, kNodeParameterRef, "/psf:PrintTicket/psf:ParameterRef"},
      {u"ignored", kNodeValue, "/psf:PrintTicket/psf:Value"},
      {u"", kNodeFeature, "#failed"},
      {u"", kNodeProperty, "#failed"},
      {u"", kNodeParameterInit, "#failed"},
      {u"", kNodeScoredProperty, "#failed"},
      {u"psk:A", kNodeOther, "#failed"},
      // Names become string literals that stand for themselves.
      {u"a\"b", kNodeFeature, "/psf:PrintTicket/psf:Feature[@name = 'a\"b']"},
      {u"a'b\"c", kNodeFeature,
       "/psf:PrintTicket/psf:Feature[@name = concat(\"a'b\", '\"', \"c\")]"},
      {u"\"", kNodeOption, "/psf:PrintTicket/psf:Option[@name='\"']"},
      {u"'\"", kNodeOption, "/psf:PrintTicket/psf:Option[@name=concat(\"'\", '\"', \"\")]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(c.expected, Path(ticket, c.name, c.kind));
  }
  // The first step of an empty path keeps its descendant form.
  EXPECT_EQ("//psf:Value", Path(ticket, u"", kNodeValue, u""));
}

TEST(TicketMergeBaseTest, PathsUseTheTicketsOwnFrameworkPrefix) {
  ComRef<IXMLDOMDocument2> document = LoadDocumentXml(TicketWith(
      "xmlns:f=\"" + std::string(kPsfUri) + "\"", "<f:Feature name=\"k:A\"/>", "f:PrintTicket"));
  ASSERT_TRUE(document);
  CXDTicketMergeBase ticket(document);
  EXPECT_EQ("/f:PrintTicket/f:Feature[@name = \"k:A\"]",
            Path(ticket, u"k:A", kNodeFeature, u"/f:PrintTicket"));
  EXPECT_EQ(MERGE_FOUND, ticket.FindNodeByPath(nullptr, u"/f:PrintTicket/f:Feature"));
}

TEST(TicketMergeBaseTest, AFailedLookupIsNeverAFind) {
  ComRef<IXMLDOMDocument2> document =
      LoadDocumentXml(TicketXml(PskFeature("PageMediaSize", "ISOA4")));
  ASSERT_TRUE(document);
  CXDTicketMergeBase ticket(document);
  ComRef<IXMLDOMNode> node;
  EXPECT_EQ(MERGE_FOUND, ticket.FindNodeByPath(node.Put(), u"/psf:PrintTicket/psf:Feature"));
  EXPECT_TRUE(node);
  EXPECT_EQ(MERGE_NOT_FOUND, ticket.FindNodeByPath(node.Put(), u"/psf:PrintTicket/psf:Option"));
  EXPECT_FALSE(node);
  // What an unescaped quote used to make of a path: a broken expression.
  const HRESULT broken =
      ticket.FindNodeByPath(node.Put(), u"/psf:PrintTicket/psf:Feature[@name = \"a\"b\"]");
  EXPECT_TRUE(FAILED(broken)) << std::hex << broken;
  EXPECT_FALSE(node);
}

TEST(TicketMergeBaseTest, ValuesCompareByTextAndType) {
  const std::string values =
      "<psf:Value xsi:type=\"xsd:integer\">2</psf:Value>"
      "<psf:Value xsi:type=\"xsd:integer\">2</psf:Value>"
      "<psf:Value xsi:type=\"xsd:string\">2</psf:Value>"
      "<psf:Value xsi:type=\"xsd:integer\">3</psf:Value>"
      "<psf:Value>2</psf:Value><psf:Value>2</psf:Value>"
      "<psf:Value></psf:Value><psf:Value/>";
  ComRef<IXMLDOMDocument2> document = LoadDocumentXml(
      TicketXml("<psf:ParameterInit name=\"psk:P\">" + values + "</psf:ParameterInit>"));
  ASSERT_TRUE(document);
  CXDTicketMergeBase ticket(document);
  const auto value = [&](int index) {
    ComRef<IXMLDOMNode> node;
    ticket.FindNodeByPath(node.Put(), Utf16Of("/psf:PrintTicket/psf:ParameterInit/psf:Value[" +
                                              std::to_string(index) + "]")
                                          .c_str());
    return node;
  };
  const struct {
    int a;
    int b;
    HRESULT expected;
  } cases[] = {
      {1, 2, MERGE_SAME},      {1, 3, MERGE_DIFFERENT}, {1, 4, MERGE_DIFFERENT},
      {1, 5, MERGE_DIFFERENT}, {5, 6, MERGE_SAME},      {7, 8, MERGE_SAME},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
    EXPECT_EQ(c.expected, ticket.CompareValueNodes(value(c.a), value(c.b), &ticket));
  }
}

}  // namespace
