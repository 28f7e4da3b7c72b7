#include "xps/filter/printticket/ticket_merge_base.h"

#include <gtest/gtest.h>

#include "tests/filter/printticket/ticket_merge_fixture.h"
#include "tests/support/ticket_xml.h"
#include "xps/filter/printticket/merge_result_codes.h"

namespace {

using namespace xps_test;

// A path of (kind, name) steps, built by the ticket; empty when a step is refused.
struct Step {
  PrintSchemaNodeKind kind;
  const char16_t* name;
};

bool BuildPath(const CXDTicketMergeBase& ticket,
               std::initializer_list<Step> steps,
               CXDTicketPath* path) {
  for (const Step& step : steps) {
    if (FAILED(ticket.AppendPathStep(step.name, step.kind, path)))
      return false;
  }
  return true;
}

// The "id" attribute of the node the path selects; "-" for none, "#refused" for a path
// the ticket refuses to build, "#failed" for a failed lookup.
std::string Selected(CXDTicketMergeBase& ticket, std::initializer_list<Step> steps) {
  CXDTicketPath path;
  if (!BuildPath(ticket, steps, &path))
    return "#refused";
  CXDTicketMergeBase::Node* node = nullptr;
  const HRESULT hr = ticket.FindNodeByPath(path, &node);
  if (FAILED(hr))
    return "#failed";
  if (hr == MERGE_NOT_FOUND)
    return node == nullptr ? "-" : "#node with no find";
  return ElementAttribute(node->dom, "id");
}

TEST(TicketMergeBaseTest, PathStepsByKind) {
  ComRef<IXMLDOMDocument2> document = LoadDocumentXml(TicketXml());
  ASSERT_TRUE(document);
  CXDTicketMergeBase ticket(document);
  const struct {
    const char16_t* name;
    PrintSchemaNodeKind kind;
    bool built;
    const char16_t* stepName;  // the name the step compares, "" for every child of the kind
  } cases[] = {
      {u"psk:A", kNodeFeature, true, u"psk:A"},
      {u"psk:A", kNodeProperty, true, u"psk:A"},
      {u"psk:A", kNodeParameterInit, true, u"psk:A"},
      {u"psk:A", kNodeScoredProperty, true, u"psk:A"},
      {u"psk:A", kNodeOption, true, u"psk:A"},
      {u"", kNodeOption, true, u""},
      {u"psk:A", kNodeParameterRef, true, u"psk:A"},
      {nullptr, kNodeParameterRef, true, u""},
      {u"ignored", kNodeValue, true, u""},
      {u"a\"b'c", kNodeFeature, true, u"a\"b'c"},
      {u"", kNodeFeature, false, nullptr},
      {nullptr, kNodeProperty, false, nullptr},
      {u"", kNodeParameterInit, false, nullptr},
      {u"", kNodeScoredProperty, false, nullptr},
      {u"psk:A", kNodeOther, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.name) + " " + std::to_string(c.kind));
    CXDTicketPath path;
    const HRESULT hr = ticket.AppendPathStep(c.name, c.kind, &path);
    if (!c.built) {
      EXPECT_EQ(E_INVALIDARG, hr);
      EXPECT_TRUE(path.empty());
      continue;
    }
    ASSERT_EQ(S_OK, hr);
    ASSERT_EQ(1u, path.size());
    EXPECT_EQ(c.kind, path[0].kind);
    EXPECT_EQ(std::u16string(c.stepName), path[0].name);
  }
  EXPECT_EQ(E_POINTER, ticket.AppendPathStep(u"psk:A", kNodeFeature, nullptr));
}

// Feature 1 has no option; features 2 and 3 share a name and only the second holds the
// option asked for, so the path finds it below the later feature, as XPath would.
const char kSelectionTicket[] =
    "<psf:Feature id='f1' name='psk:A'/>"
    "<psf:Feature id='f2' name='psk:B'><psf:Option id='o2' name='psk:X'/></psf:Feature>"
    "<psf:Feature id='f3' name='psk:B'><psf:Option id='o3' name='psk:Y'>"
    "<psf:ScoredProperty id='s3' name='psk:S'><psf:ParameterRef id='r3' name='psk:P'/>"
    "</psf:ScoredProperty></psf:Option></psf:Feature>"
    "<other:Feature xmlns:other='urn:other' id='x1' name='psk:C'/>"
    "<psf:Unknown id='u1'><psf:Feature id='f4' name='psk:C'/></psf:Unknown>"
    "<psf:Feature id='f5' name='psk:C' q:name='psk:D' xmlns:q='urn:q'/>"
    "<psf:ParameterInit id='p1' name='psk:P'><psf:Value id='v1'>1</psf:Value>"
    "<psf:Value id='v2'>2</psf:Value></psf:ParameterInit>"
    "<psf:Property id='q1' name='a&quot;]|//psf:Feature[@name=&quot;psk:A'/>"
    "<psf:Property id='q2' name=\"it's &quot;quoted&quot;\"/>";

TEST(TicketMergeBaseTest, PathsSelectTheFirstNodeInDocumentOrder) {
  ComRef<IXMLDOMDocument2> document = LoadDocumentXml(TicketXml(kSelectionTicket));
  ASSERT_TRUE(document);
  CXDTicketMergeBase ticket(document);
  EXPECT_EQ("f1", Selected(ticket, {{kNodeFeature, u"psk:A"}}));
  EXPECT_EQ("f2", Selected(ticket, {{kNodeFeature, u"psk:B"}}));
  EXPECT_EQ("o2", Selected(ticket, {{kNodeFeature, u"psk:B"}, {kNodeOption, nullptr}}));
  EXPECT_EQ("o3", Selected(ticket, {{kNodeFeature, u"psk:B"}, {kNodeOption, u"psk:Y"}}));
  EXPECT_EQ("r3", Selected(ticket, {{kNodeFeature, u"psk:B"},
                                    {kNodeOption, u"psk:Y"},
                                    {kNodeScoredProperty, u"psk:S"},
                                    {kNodeParameterRef, nullptr}}));
  EXPECT_EQ("-", Selected(ticket, {{kNodeFeature, u"psk:A"}, {kNodeOption, nullptr}}));
  EXPECT_EQ("-", Selected(ticket, {{kNodeProperty, u"psk:A"}}));
  // Elements of another namespace, and framework elements below them, are no steps; a
  // name in a namespace is no "name".
  EXPECT_EQ("f5", Selected(ticket, {{kNodeFeature, u"psk:C"}}));
  EXPECT_EQ("-", Selected(ticket, {{kNodeFeature, u"psk:D"}}));
  EXPECT_EQ("v1", Selected(ticket, {{kNodeParameterInit, u"psk:P"}, {kNodeValue, nullptr}}));
  EXPECT_EQ("#refused", Selected(ticket, {{kNodeFeature, u""}}));
  // The empty path is the root.
  CXDTicketMergeBase::Node* root = nullptr;
  ASSERT_EQ(MERGE_FOUND, ticket.FindNodeByPath({}, &root));
  EXPECT_EQ("1", ElementAttribute(root->dom, "version"));
}

TEST(TicketMergeBaseTest, ANameNeverChangesWhatAStepMeans) {
  ComRef<IXMLDOMDocument2> document = LoadDocumentXml(TicketXml(kSelectionTicket));
  ASSERT_TRUE(document);
  CXDTicketMergeBase ticket(document);
  // A name that would close the literal of a query and add a step of its own is only a
  // name: it finds the element that carries exactly it, and nothing else.
  EXPECT_EQ("q1", Selected(ticket, {{kNodeProperty, u"a\"]|//psf:Feature[@name=\"psk:A"}}));
  EXPECT_EQ("-", Selected(ticket, {{kNodeFeature, u"a\"]|//psf:Feature[@name=\"psk:A"}}));
  EXPECT_EQ("q2", Selected(ticket, {{kNodeProperty, u"it's \"quoted\""}}));
  EXPECT_EQ("-", Selected(ticket, {{kNodeProperty, u"it's"}}));
}

TEST(TicketMergeBaseTest, PathsUseTheTicketsOwnFrameworkPrefix) {
  ComRef<IXMLDOMDocument2> document =
      LoadDocumentXml(TicketWith("xmlns:f=\"" + std::string(kPsfUri) + "\"",
                                 "<f:Feature id='a' name=\"k:A\"/>", "f:PrintTicket"));
  ASSERT_TRUE(document);
  CXDTicketMergeBase ticket(document);
  EXPECT_EQ("a", Selected(ticket, {{kNodeFeature, u"k:A"}}));
}

TEST(TicketMergeBaseTest, ARootNamedUnderAnotherFrameworkPrefixFailsEveryLookup) {
  // The framework prefix is the first declared, "f"; the root carries the other one, which
  // the selection namespaces do not bind.
  ComRef<IXMLDOMDocument2> document = LoadDocumentXml(TicketWith(
      "xmlns:f=\"" + std::string(kPsfUri) + "\" xmlns:g=\"" + std::string(kPsfUri) + "\"",
      "<f:Feature id='a' name=\"k:A\"/>", "g:PrintTicket"));
  ASSERT_TRUE(document);
  CXDTicketMergeBase ticket(document);
  EXPECT_EQ("#failed", Selected(ticket, {{kNodeFeature, u"k:A"}}));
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
    ticket.SelectSingleNode(
        Utf16Of("/psf:PrintTicket/psf:ParameterInit/psf:Value[" + std::to_string(index) + "]")
            .c_str(),
        node.Put());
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
