// Reading and changing the tree: names, text, literal values, live lists, moves.
#include <gtest/gtest.h>

#include "tests/platform/msxml/dom_fixture.h"

namespace dom_test {
namespace {

// An empty string is expected where a node has no such part, as with the prefix of an unprefixed
// name.
struct NodeCase {
  const char* xpath;
  DOMNodeType type;
  const char* name;
  const char* base_name;
  const char* prefix;
  const char* uri;
};

class DomNodeNamesTest : public testing::TestWithParam<NodeCase> {};

TEST_P(DomNodeNamesTest, NamesEveryKindOfNode) {
  const NodeCase& c = GetParam();
  // The default namespace is there to tell elements from attributes: it applies to b, which is in
  // urn:d, but not to y, since an attribute without a prefix is in no namespace.
  ComRef<IXMLDOMDocument2> document =
      Parse("<p:a xmlns:p='urn:p' xmlns='urn:d' p:x='1' y='2'>t<!--c--><?pi data?><b/></p:a>");
  ComRef<IXMLDOMNode> node = Select(document, c.xpath);
  // A path that selects nothing would leave no node to ask, so the test stops here.
  ASSERT_TRUE(node);
  DOMNodeType type = NODE_INVALID;
  node->get_nodeType(&type);
  EXPECT_EQ(c.type, type);
  EXPECT_EQ(c.name, NameOf(node));
  Bstr base_name;
  Bstr prefix;
  node->get_baseName(base_name.Put());
  node->get_prefix(prefix.Put());
  EXPECT_EQ(c.base_name, Utf8(base_name));
  EXPECT_EQ(c.prefix, Utf8(prefix));
  EXPECT_EQ(c.uri, NamespaceOf(node));
}

// In XPath declarations are not attributes, so @*[1] is p:x although two declarations stand before
// it in the markup. A processing instruction gives its target both as name and as base name, while
// texts and comments have a fixed name and no base name.
INSTANTIATE_TEST_SUITE_P(
    Nodes,
    DomNodeNamesTest,
    testing::Values(NodeCase{"/*", NODE_ELEMENT, "p:a", "a", "p", "urn:p"},
                    NodeCase{"/*/@*[1]", NODE_ATTRIBUTE, "p:x", "x", "p", "urn:p"},
                    NodeCase{"/*/@y", NODE_ATTRIBUTE, "y", "y", "", ""},
                    NodeCase{"/*/text()", NODE_TEXT, "#text", "", "", ""},
                    NodeCase{"/*/comment()", NODE_COMMENT, "#comment", "", "", ""},
                    NodeCase{"/*/processing-instruction()", NODE_PROCESSING_INSTRUCTION, "pi", "pi",
                             "", ""},
                    NodeCase{"/*/*", NODE_ELEMENT, "b", "b", "", "urn:d"},
                    NodeCase{"/", NODE_DOCUMENT, "#document", "", "", ""}));

TEST(DomNodeNames, DeclarationsAreAttributesOfTheXmlnsNamespace) {
  ComRef<IXMLDOMDocument2> document = Parse("<a xmlns:p='urn:p' xmlns='urn:d'/>");
  ComRef<IXMLDOMNamedNodeMap> attributes;
  ASSERT_EQ(S_OK, Root(document)->get_attributes(attributes.Put()));
  ComRef<IXMLDOMNode> prefixed;
  ComRef<IXMLDOMNode> plain;
  // The map lists declarations in the order of the markup, so item 0 is xmlns:p and item 1 is the
  // default one.
  ASSERT_EQ(S_OK, attributes->get_item(0, prefixed.Put()));
  ASSERT_EQ(S_OK, attributes->get_item(1, plain.Put()));
  Bstr text;
  prefixed->get_baseName(text.Put());
  EXPECT_EQ("p", Utf8(text));
  prefixed->get_prefix(text.Put());
  EXPECT_EQ("xmlns", Utf8(text));
  // This URI is fixed by the namespace standard for xmlns and does not depend on the URI being
  // declared.
  EXPECT_EQ("http://www.w3.org/2000/xmlns/", NamespaceOf(prefixed));
  EXPECT_EQ("xmlns", NameOf(plain));
  EXPECT_EQ("xmlns:p=\"urn:p\"", XmlOf(prefixed));
}

TEST(DomTree, ValuesAreStoredLiterally) {
  ComRef<IXMLDOMDocument2> document = Parse("<a><b>old<c/></b></a>");
  ComRef<IXMLDOMNode> b = Select(document, "/a/b");
  // The text looks like markup and holds what could pass for references; taken literally, &#65;
  // stays five characters and does not become A.
  const std::string literal = "x &amp; <y> \"q\" &#65;";
  ASSERT_EQ(S_OK, b->put_text(Bstr(literal)));
  EXPECT_EQ(literal, TextOf(b));
  // Every ampersand is escaped once more, so &amp; is written as &amp;amp;, while quotes can stay
  // as they are in a text. The old text and the element c are gone, as new text replaces all
  // children.
  EXPECT_EQ("<b>x &amp;amp; &lt;y&gt; \"q\" &amp;#65;</b>", XmlOf(b));

  ComRef<IXMLDOMElement> element = b.As<IXMLDOMElement>();
  // The line break and the tab have to be written as character references, because a parser would
  // read them back from an attribute as spaces.
  ASSERT_EQ(S_OK, element->setAttribute(Bstr("v"), TextVariant(literal + "\n\t")));
  EXPECT_EQ(literal + "\n\t", AttributeOf(b, "v"));
  // The markup reads back as the same values.
  ComRef<IXMLDOMDocument2> again = Parse(XmlOf(document), true);
  EXPECT_EQ(literal, TextOf(Select(again, "/a/b")));
  EXPECT_EQ(literal + "\n\t", AttributeOf(Select(again, "/a/b"), "v"));

  VARIANT value;
  VariantInit(&value);
  // A number is stored as its decimal text. The variant owns no memory in this form, so it needs
  // no clearing and serves again for the bad name.
  value.vt = VT_I4;
  value.lVal = -5;
  ASSERT_EQ(S_OK, element->setAttribute(Bstr("n"), value));
  EXPECT_EQ("-5", AttributeOf(b, "n"));
  // A name with a space in it is refused before it can produce markup that does not parse.
  EXPECT_EQ(E_INVALIDARG, element->setAttribute(Bstr("bad name"), value));
}

TEST(DomTree, ChildAndAttributeListsAreLive) {
  ComRef<IXMLDOMDocument2> document = Parse("<a x='1'><b/></a>");
  ComRef<IXMLDOMElement> root = Root(document);
  ComRef<IXMLDOMNodeList> children;
  ComRef<IXMLDOMNamedNodeMap> attributes;
  // Both lists are fetched before any change and not fetched again, so the lengths below show
  // whether they follow the tree.
  ASSERT_EQ(S_OK, root->get_childNodes(children.Put()));
  ASSERT_EQ(S_OK, root->get_attributes(attributes.Put()));
  ComRef<IXMLDOMElement> c;
  ASSERT_EQ(S_OK, document->createElement(Bstr("c"), c.Put()));
  ASSERT_EQ(S_OK, Append(root, c));
  ASSERT_EQ(S_OK, root->setAttribute(Bstr("y"), TextVariant("2")));
  LONG length = 0;
  children->get_length(&length);
  EXPECT_EQ(2, length);
  attributes->get_length(&length);
  EXPECT_EQ(2, length);
  ComRef<IXMLDOMNode> removed;
  ASSERT_EQ(S_OK, root->removeChild(Select(root, "b"), removed.Put()));
  children->get_length(&length);
  EXPECT_EQ(1, length);
  // A removed node stays usable and goes back in.
  EXPECT_EQ("<b/>", XmlOf(removed));
  ComRef<IXMLDOMNode> parent;
  // S_FALSE is the answer for a node without a parent, and is how a detached node can be told from
  // an attached one.
  EXPECT_EQ(S_FALSE, removed->get_parentNode(parent.Put()));
  VARIANT before;
  VariantInit(&before);
  before.vt = VT_UNKNOWN;
  // Borrowed from c, which stays alive past the call, so the variant is not cleared.
  before.punkVal = c.get();
  ASSERT_EQ(S_OK, root->insertBefore(removed, before, nullptr));
  EXPECT_EQ("<a x=\"1\" y=\"2\"><b/><c/></a>", XmlOf(document));
}

TEST(DomTree, RefusesMovesThatBreakTheTree) {
  ComRef<IXMLDOMDocument2> document = Parse("<a><b/></a>");
  ComRef<IXMLDOMElement> root = Root(document);
  ComRef<IXMLDOMNode> b = Select(document, "/a/b");
  // E_INVALIDARG answers a node in the wrong place or from another document, E_FAIL a node of a
  // kind the parent cannot take.
  EXPECT_EQ(E_INVALIDARG, b->appendChild(root, nullptr)) << "an ancestor into its descendant";
  EXPECT_EQ(E_INVALIDARG, root->appendChild(root, nullptr));
  ComRef<IXMLDOMElement> second;
  ASSERT_EQ(S_OK, document->createElement(Bstr("z"), second.Put()));
  EXPECT_EQ(E_FAIL, document->appendChild(second, nullptr)) << "a second document element";
  ComRef<IXMLDOMDocument2> other = Parse("<o/>");
  EXPECT_EQ(E_INVALIDARG, root->appendChild(Root(other), nullptr)) << "a node of another document";
  EXPECT_EQ(E_INVALIDARG, root->removeChild(Root(other), nullptr));
  // The root is the parent of b, not its child, so being related is not enough for a removal.
  EXPECT_EQ(E_INVALIDARG, b->removeChild(root, nullptr));
  // Attributes are no children.
  ComRef<IXMLDOMNode> attribute = CreateNode(document, NODE_ATTRIBUTE, "x", "");
  EXPECT_EQ(E_FAIL, b->appendChild(attribute, nullptr));
  VARIANT one;
  VariantInit(&one);
  one.vt = VT_I4;
  one.lVal = 1;
  ASSERT_EQ(S_OK, b.As<IXMLDOMElement>()->setAttribute(Bstr("y"), one));
  // The first attribute belonged to no element, this one sits on b itself. It is still not a
  // child, so it can be neither appended nor removed as one.
  ComRef<IXMLDOMNode> y = Select(b, "@y");
  EXPECT_EQ(E_FAIL, b->appendChild(y, nullptr));
  EXPECT_EQ(E_INVALIDARG, b->removeChild(y, nullptr));
  ASSERT_EQ(S_OK, b.As<IXMLDOMElement>()->removeAttribute(Bstr("y")));
  // The attribute added for the test is gone, so the original markup shows that none of the
  // refused calls left a trace.
  EXPECT_EQ("<a><b/></a>", XmlOf(document));
}

TEST(DomTree, TextOfAnElementIsItsDescendantText) {
  ComRef<IXMLDOMDocument2> document = Parse("<a> x <b>y<!--no--></b><![CDATA[ z ]]></a>");
  // The pieces are " x ", "y" and " z ": CDATA counts, the comment does not, and white space is
  // trimmed at both ends but kept inside.
  EXPECT_EQ("x y z", TextOf(Root(document)));
  VARIANT typed;
  VariantInit(&typed);
  ASSERT_EQ(S_OK, Root(document)->get_nodeTypedValue(&typed));
  EXPECT_EQ(VT_BSTR, typed.vt);
  EXPECT_EQ("x y z", Utf8(typed.bstrVal));
  // The string in the variant belongs to the caller and is freed here.
  VariantClear(&typed);
  VARIANT_BOOL has = VARIANT_FALSE;
  EXPECT_EQ(S_OK, Root(document)->hasChildNodes(&has));
  EXPECT_EQ(VARIANT_TRUE, has);
  // The flag is still true from the call above, so this also shows that it is written when the
  // answer is S_FALSE.
  EXPECT_EQ(S_FALSE, Select(document, "/a/b/comment()")->hasChildNodes(&has));
  EXPECT_EQ(VARIANT_FALSE, has);
}

TEST(DomTree, ClonesAreDetachedCopies) {
  ComRef<IXMLDOMDocument2> document = Parse("<r xmlns:p='u'><p:a p:x='1'><p:b/></p:a></r>");
  // The path uses a star because a prefixed name in XPath would first need its prefix bound.
  ComRef<IXMLDOMNode> a = Select(document, "/r/*");
  ComRef<IXMLDOMNode> deep;
  ComRef<IXMLDOMNode> shallow;
  ASSERT_EQ(S_OK, a->cloneNode(VARIANT_TRUE, deep.Put()));
  ASSERT_EQ(S_OK, a->cloneNode(VARIANT_FALSE, shallow.Put()));
  // The declaration of p is on r, outside the copied part, so the markup of the detached copy has
  // to carry one of its own.
  EXPECT_EQ("<p:a xmlns:p=\"u\" p:x=\"1\"><p:b/></p:a>", XmlOf(deep));
  // A shallow copy keeps the attributes and leaves out the children.
  EXPECT_EQ("<p:a xmlns:p=\"u\" p:x=\"1\"/>", XmlOf(shallow));
  ASSERT_EQ(S_OK, Append(Root(document), deep));
  // Under r the prefix is in scope again, so the appended copy is written without a second
  // declaration.
  EXPECT_EQ("<r xmlns:p=\"u\"><p:a p:x=\"1\"><p:b/></p:a><p:a p:x=\"1\"><p:b/></p:a></r>",
            XmlOf(document));
}

// A node has one object while anyone holds it: every way to it answers one identity.
TEST(DomIdentity, ANodeAnswersWithOneIdentity) {
  ComRef<IXMLDOMDocument2> document = Parse("<a xmlns:p='urn:p' x='1'><b/><c/></a>");
  ComRef<IXMLDOMElement> root = Root(document);
  ComRef<IXMLDOMNode> b = Select(document, "/a/b");
  ComRef<IXMLDOMNode> first;
  ASSERT_EQ(S_OK, root->get_firstChild(first.Put()));
  // COM lets two interface pointers of one object differ but requires one IUnknown, so that is
  // what is compared.
  EXPECT_EQ(IdentityOf(b), IdentityOf(Select(document, "/a/b")));
  EXPECT_EQ(IdentityOf(b), IdentityOf(first));
  EXPECT_EQ(IdentityOf(b), IdentityOf(b.As<IXMLDOMElement>()));
  ComRef<IXMLDOMNode> parent;
  ASSERT_EQ(S_OK, b->get_parentNode(parent.Put()));
  EXPECT_EQ(IdentityOf(root), IdentityOf(parent));
  ASSERT_EQ(S_OK, root->get_parentNode(parent.Put()));
  // The parent of the root is the document object itself, not a separate node that stands for it.
  EXPECT_EQ(IdentityOf(document), IdentityOf(parent));

  ComRef<IXMLDOMAttribute> x;
  ComRef<IXMLDOMAttribute> declaration;
  ASSERT_EQ(S_OK, root->getAttributeNode(Bstr("x"), x.Put()));
  ASSERT_EQ(S_OK, root->getAttributeNode(Bstr("xmlns:p"), declaration.Put()));
  EXPECT_EQ(IdentityOf(x), IdentityOf(Select(root, "@x")));
  ComRef<IXMLDOMNamedNodeMap> attributes;
  ASSERT_EQ(S_OK, root->get_attributes(attributes.Put()));
  ComRef<IXMLDOMNode> listed;
  ASSERT_EQ(S_OK, attributes->get_item(0, listed.Put()));
  EXPECT_EQ(IdentityOf(declaration), IdentityOf(listed));
  ASSERT_EQ(S_OK, attributes->getNamedItem(Bstr("x"), listed.Put()));
  EXPECT_EQ(IdentityOf(x), IdentityOf(listed));
  // A removed declaration stays the same node, and so does it attached again.
  ASSERT_EQ(S_OK, root->removeAttribute(Bstr("xmlns:p")));
  // The reference in declaration holds the node while it is off the element, and attaching must
  // put back that same object and not a copy.
  ASSERT_EQ(S_OK, root->setAttributeNode(declaration, nullptr));
  ComRef<IXMLDOMAttribute> again;
  ASSERT_EQ(S_OK, root->getAttributeNode(Bstr("xmlns:p"), again.Put()));
  EXPECT_EQ(IdentityOf(declaration), IdentityOf(again));
}

TEST(DomIdentity, NodesAndListsKeepTheirDocumentAlive) {
  ComRef<IXMLDOMDocument2> document = Parse("<a><b/></a>");
  // Kept for comparison alone; nothing is called through it once the document reference is
  // dropped.
  IUnknown* identity = IdentityOf(document);
  ComRef<IXMLDOMNode> b = Select(document, "/a/b");
  ComRef<IXMLDOMNodeList> children;
  ASSERT_EQ(S_OK, Root(document)->get_childNodes(children.Put()));
  // From here on b and the child list are what holds the document.
  document.Reset();

  ComRef<IXMLDOMDocument> owner;
  ASSERT_EQ(S_OK, b->get_ownerDocument(owner.Put()));
  ASSERT_TRUE(owner);
  EXPECT_EQ(identity, IdentityOf(owner));
  EXPECT_EQ("<a><b/></a>", XmlOf(owner));
  owner.Reset();
  // With the owner and b released, the list is the last holder left, and it must still reach the
  // tree.
  b.Reset();

  // A list alone keeps it too.
  ComRef<IXMLDOMNode> item;
  ASSERT_EQ(S_OK, children->get_item(0, item.Put()));
  ASSERT_EQ(S_OK, item->get_ownerDocument(owner.Put()));
  EXPECT_EQ(identity, IdentityOf(owner));
}

TEST(DomIdentity, NodesOfAReplacedTreeStayNodesOfTheirDocument) {
  ComRef<IXMLDOMDocument2> document = Parse("<a><b/></a>");
  ComRef<IXMLDOMNode> b = Select(document, "/a/b");
  VARIANT_BOOL loaded = VARIANT_FALSE;
  // This load puts a new tree into the same document object, while b still points into the old one
  // and must stay readable.
  ASSERT_EQ(S_OK, document->loadXML(Bstr("<c/>"), &loaded));
  EXPECT_EQ("<b/>", XmlOf(b));
  ComRef<IXMLDOMDocument> owner;
  ASSERT_EQ(S_OK, b->get_ownerDocument(owner.Put()));
  EXPECT_EQ(IdentityOf(document), IdentityOf(owner));
  // They belong to the old tree: the new one does not take them.
  EXPECT_EQ(E_INVALIDARG, Append(Root(document), b));
}

}  // namespace
}  // namespace dom_test
