// XPath selection: SelectionNamespaces, document order, no match and bad expressions.
#include <gtest/gtest.h>

#include "tests/platform/msxml/dom_fixture.h"

namespace dom_test {
namespace {

// The o:f stands between the two t:f elements, and the union case depends on that order. Moving or
// renaming an element changes which node several cases expect.
const char kMarkup[] =
    "<t:r xmlns:t='urn:t' xmlns:o='urn:o'>"
    "<t:f name='a'><t:o name='a1'/></t:f>"
    "<o:f name='x'/>"
    "<t:f name='b'><t:o name='b1'/><t:o name='b2'/></t:f>"
    "</t:r>";

// The name becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores. The result code is compared exactly, which keeps S_FALSE (a valid expression
// without a match) apart from E_FAIL.
struct SelectCase {
  const char* name;
  const char* xpath;
  HRESULT hr;
  const char* found;  // XmlOf the node (declaring what its names need), or "" for none
};

class DomSelectSingleNodeTest : public testing::TestWithParam<SelectCase> {};

TEST_P(DomSelectSingleNodeTest, GivesTheFirstMatchInDocumentOrder) {
  const SelectCase& c = GetParam();
  ComRef<IXMLDOMDocument2> document = Parse(kMarkup);
  // The document's own prefixes do not matter; the selection's do.
  SelectNamespaces(document, "xmlns:s='urn:t'  xmlns:q=\"urn:o\"");
  ComRef<IXMLDOMNode> node;
  EXPECT_EQ(c.hr, document->selectSingleNode(Bstr(c.xpath), node.Put()));
  // Both S_FALSE and the failures must leave the pointer null, so one check serves them all.
  if (c.found[0] == 0) {
    EXPECT_FALSE(node);
  } else {
    EXPECT_EQ(c.found, XmlOf(node));
  }
}

// In the union case the left branch matches b2 and the right one matches x; x comes earlier in the
// markup, so it wins although it is written second. An unprefixed XPath name means no namespace,
// hence S_FALSE for //f, while //t:f uses an unbound prefix and fails. count() is a valid
// expression, but yields a number and not nodes.
INSTANTIATE_TEST_SUITE_P(
    Expressions,
    DomSelectSingleNodeTest,
    testing::Values(SelectCase{"ByName", "//s:f[@name = \"b\"]/s:o", S_OK,
                               "<t:o xmlns:t=\"urn:t\" name=\"b1\"/>"},
                    SelectCase{"UnionInDocumentOrder", "//s:o[@name='b2'] | //q:f", S_OK,
                               "<o:f xmlns:o=\"urn:o\" name=\"x\"/>"},
                    SelectCase{"DescendantOfDescendant", "//s:f//s:o", S_OK,
                               "<t:o xmlns:t=\"urn:t\" name=\"a1\"/>"},
                    SelectCase{"Attribute", "//q:f/@name", S_OK, "name=\"x\""},
                    SelectCase{"DocumentPrefixIsNotBound", "//t:f", E_FAIL, ""},
                    SelectCase{"UnprefixedNameIsNoNamespace", "//f", S_FALSE, ""},
                    SelectCase{"NoMatch", "//s:f[@name = \"none\"]", S_FALSE, ""},
                    SelectCase{"BadExpression", "//s:f[", E_FAIL, ""},
                    SelectCase{"NotANodeSet", "count(//s:f)", E_FAIL, ""},
                    SelectCase{"Empty", "", E_INVALIDARG, ""}),
    [](const testing::TestParamInfo<SelectCase>& info) { return info.param.name; });

TEST(DomSelection, SelectionNamespacesReplaceTheWholeSet) {
  ComRef<IXMLDOMDocument2> document = Parse(kMarkup);
  SelectNamespaces(document, "xmlns:s='urn:t'");
  ComRef<IXMLDOMNode> node;
  // This match fills node, so the null check after the failing select also shows that no earlier
  // result is left behind.
  EXPECT_EQ(S_OK, document->selectSingleNode(Bstr("//s:f"), node.Put()));
  SelectNamespaces(document, "xmlns:q='urn:o'");
  EXPECT_EQ(E_FAIL, document->selectSingleNode(Bstr("//s:f"), node.Put()));
  EXPECT_FALSE(node);

  VARIANT value;
  VariantInit(&value);
  // The string member may be read only after success, so a failure has to end the test here.
  ASSERT_EQ(S_OK, document->getProperty(Bstr("SelectionNamespaces"), &value));
  EXPECT_EQ("xmlns:q='urn:o'", Utf8(value.bstrVal));
  VariantClear(&value);
}

TEST(DomSelection, PropertiesRefuseWhatTheyDoNotKnow) {
  ComRef<IXMLDOMDocument2> document = NewDocument();
  const TextVariant xpath("XPath");
  EXPECT_EQ(S_OK, document->setProperty(Bstr("SelectionLanguage"), xpath));
  EXPECT_EQ(E_INVALIDARG, document->setProperty(Bstr("ProhibitDTD"), xpath));
  for (const char* bad : {"XSLPattern"}) {
    EXPECT_EQ(E_FAIL, document->setProperty(Bstr("SelectionLanguage"), TextVariant(bad))) << bad;
  }
  // In order: no prefix, no quotes, an open quote, not a declaration, an empty URI, and no space
  // between two declarations.
  for (const char* bad : {"xmlns='urn:x'", "xmlns:p=urn:x", "xmlns:p='urn:x", "p='u'", "xmlns:p=''",
                          "xmlns:p='u'xmlns:q='v'"}) {
    EXPECT_EQ(E_FAIL, document->setProperty(Bstr("SelectionNamespaces"), TextVariant(bad))) << bad;
  }
  // A number is refused as well: the property takes text only. The integer owns nothing, so it
  // needs no VariantClear.
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_I4;
  value.lVal = 1;
  EXPECT_EQ(E_FAIL, document->setProperty(Bstr("SelectionNamespaces"), value));
}

TEST(DomSelection, SelectNodesIsASnapshotRelativeToTheNode) {
  ComRef<IXMLDOMDocument2> document = Parse(kMarkup);
  SelectNamespaces(document, "xmlns:s='urn:t'");
  ComRef<IXMLDOMNode> second = Select(document, "//s:f[@name='b']");
  ComRef<IXMLDOMNodeList> options;
  // The path starts at the element named b, so it finds b1 and b2 but not a1.
  ASSERT_EQ(S_OK, second->selectNodes(Bstr("s:o"), options.Put()));
  LONG length = 0;
  options->get_length(&length);
  EXPECT_EQ(2, length);
  // Removing a selected node leaves the list as it was.
  ComRef<IXMLDOMNode> first;
  ASSERT_EQ(S_OK, options->get_item(0, first.Put()));
  ASSERT_EQ(S_OK, second->removeChild(first, nullptr));
  options->get_length(&length);
  EXPECT_EQ(2, length);
  ComRef<IXMLDOMNode> walked;
  std::string names;
  // The walk has to start at the first item, which is the removed b1; the expected names prove it
  // is still reachable.
  options->reset();
  while (options->nextNode(walked.Put()) == S_OK)
    names += AttributeOf(walked, "name");
  EXPECT_EQ("b1b2", names);
  // Index 2 is one past the end, which counts as no item and not as an error.
  EXPECT_EQ(S_FALSE, options->get_item(2, walked.Put()));
  // The document node itself is the document object.
  ComRef<IXMLDOMNode> top = Select(second, "/");
  EXPECT_TRUE(top.As<IXMLDOMDocument2>());
}

}  // namespace
}  // namespace dom_test
