// Namespace declarations are attributes of their element; nodes keep their namespace for
// life; created and moved nodes are declared where they are placed, reusing scope.
#include <gtest/gtest.h>

#include "tests/platform/msxml/dom_fixture.h"

namespace dom_test {
namespace {

// XML binds the prefix xml to this URI without a declaration.
constexpr char kXmlUri[] = "http://www.w3.org/XML/1998/namespace";

// Just the start tag, so that each test can add children and must add the end tag. The single
// quotes mark it as input; the DOM writes double ones.
const std::string kTicketRoot = std::string("<psf:PrintTicket xmlns:psf='") + kPsfUri +
                                "' xmlns:xsi='" + kXsiUri + "' version='1'>";
// kTicketRoot as the DOM writes it.
const std::string kTicketXml = std::string("<psf:PrintTicket xmlns:psf=\"") + kPsfUri +
                               "\" xmlns:xsi=\"" + kXsiUri + "\" version=\"1\">";

struct AttributeListCase {
  const char* name;
  const char* markup;
  // In one string, separated by blanks, so that the order is compared too.
  const char* names;  // AttributeNames of the root
};

class DomAttributeListTest : public testing::TestWithParam<AttributeListCase> {};

TEST_P(DomAttributeListTest, ListsDeclarationsAmongAttributesInDocumentOrder) {
  ComRef<IXMLDOMDocument2> document = Parse(GetParam().markup);
  EXPECT_EQ(GetParam().names, AttributeNames(Root(document)));
}

// libxml2 keeps declarations in a list apart from the attributes, so its tree alone does not tell
// how the two were mixed. Interleaved is the case that depends on that order.
// AttributeBeforeItsDeclaration uses p ahead of its declaration, which XML allows within one start
// tag.
INSTANTIATE_TEST_SUITE_P(
    Markup,
    DomAttributeListTest,
    testing::Values(AttributeListCase{"DeclarationsFirst", "<p:a xmlns:p='u' xmlns:q='v' b='1'/>",
                                      "xmlns:p xmlns:q b"},
                    AttributeListCase{"Interleaved",
                                      "<p:a c='0' xmlns:p='u' q:b='1' xmlns:q='v' xmlns='w'/>",
                                      "c xmlns:p q:b xmlns:q xmlns"},
                    AttributeListCase{"AttributeBeforeItsDeclaration", "<a p:x='1' xmlns:p='u'/>",
                                      "p:x xmlns:p"}),
    [](const testing::TestParamInfo<AttributeListCase>& info) { return info.param.name; });

TEST(DomNamespaces, DeclarationsReadAndWriteAsAttributes) {
  ComRef<IXMLDOMDocument2> document = Parse("<p:a xmlns:p='u' b='1'/>");
  ComRef<IXMLDOMElement> root = Root(document);
  EXPECT_EQ("u", AttributeOf(root, "xmlns:p"));
  EXPECT_EQ("<absent>", AttributeOf(root, "xmlns:q"));

  // getNamedItem finds a declaration by its whole name, as an attribute node.
  ComRef<IXMLDOMNamedNodeMap> attributes;
  ASSERT_EQ(S_OK, root->get_attributes(attributes.Put()));
  ComRef<IXMLDOMNode> declaration;
  ASSERT_EQ(S_OK, attributes->getNamedItem(Bstr("xmlns:p"), declaration.Put()));
  EXPECT_EQ("u", TextOf(declaration));
  DOMNodeType type = NODE_INVALID;
  declaration->get_nodeType(&type);
  EXPECT_EQ(NODE_ATTRIBUTE, type);
  // A declaration goes by its whole name, so the bare prefix finds nothing. S_FALSE here means not
  // found.
  EXPECT_EQ(S_FALSE, attributes->getNamedItem(Bstr("p"), declaration.Put()));

  // Used for two settings below: first as the URI bound to q, then as the plain value of q:c.
  const TextVariant uri("v");
  ASSERT_EQ(S_OK, root->setAttribute(Bstr("xmlns:q"), uri));
  EXPECT_EQ("xmlns:p b xmlns:q", AttributeNames(root));
  EXPECT_EQ("<p:a xmlns:p=\"u\" b=\"1\" xmlns:q=\"v\"/>", XmlOf(root));

  // A prefix declared on the element binds a prefixed attribute set afterwards.
  ASSERT_EQ(S_OK, root->setAttribute(Bstr("q:c"), uri));
  // local-name() matches without a prefix. A test for q:c would first need q in
  // SelectionNamespaces.
  EXPECT_EQ("v", NamespaceOf(Select(root, "@*[local-name() = 'c']")));

  ASSERT_EQ(S_OK, root->removeAttribute(Bstr("xmlns:q")));
  // Removing what is no longer there is S_FALSE, not an error.
  EXPECT_EQ(S_FALSE, root->removeAttribute(Bstr("xmlns:q")));
  // q:c keeps its prefixed name although the declaration it was bound through is gone.
  EXPECT_EQ("xmlns:p b q:c", AttributeNames(root));
}

TEST(DomNamespaces, NodesKeepTheirNamespaceWhenTheDeclarationGoes) {
  ComRef<IXMLDOMDocument2> document =
      Parse("<p:a xmlns:p='u'><p:b p:x='1'/><p:c xmlns:p='w'/></p:a>");
  ComRef<IXMLDOMElement> root = Root(document);
  // Picked by position, since an XPath name with the prefix p would need SelectionNamespaces.
  ComRef<IXMLDOMNode> b = Select(document, "/*/*[1]");
  ComRef<IXMLDOMNode> x = Select(b, "@*");

  // Removing the declaration, then declaring the prefix anew for another URI, frees
  // nothing the nodes still use (the sanitizer build checks the memory).
  ASSERT_EQ(S_OK, root->removeAttribute(Bstr("xmlns:p")));
  EXPECT_EQ("u", NamespaceOf(root));
  EXPECT_EQ("u", NamespaceOf(b));
  EXPECT_EQ("u", NamespaceOf(x));
  const TextVariant uri("z");
  // Set twice on purpose: the first call adds a declaration, the second gives a new value to an
  // existing one. Neither may move the root or its child out of u.
  ASSERT_EQ(S_OK, root->setAttribute(Bstr("xmlns:p"), uri));
  ASSERT_EQ(S_OK, root->setAttribute(Bstr("xmlns:p"), uri));
  EXPECT_EQ("z", AttributeOf(root, "xmlns:p"));
  EXPECT_EQ("u", NamespaceOf(root));
  EXPECT_EQ("u", NamespaceOf(b));
  // Changing the value of a declaration node does the same.
  ComRef<IXMLDOMNode> c = Select(document, "/*/*[2]");
  ComRef<IXMLDOMElement> c_element = c.As<IXMLDOMElement>();
  ComRef<IXMLDOMAttribute> declaration;
  ASSERT_EQ(S_OK, c_element->getAttributeNode(Bstr("xmlns:p"), declaration.Put()));
  // This goes through the declaration's own node, not through setAttribute on the element. c was
  // bound by this very declaration, and still it has to stay in w while the attribute reads z.
  ASSERT_EQ(S_OK, declaration->put_value(uri));
  EXPECT_EQ("w", NamespaceOf(c));
  EXPECT_EQ("z", AttributeOf(c, "xmlns:p"));
  // Drops the document, the root and b, the element that carries x. What x needs for its name and
  // its URI has to live on without these references.
  root.Reset();
  b.Reset();
  document.Reset();
  // Nodes outlive the document object that made them.
  EXPECT_EQ("u", NamespaceOf(x));
  EXPECT_EQ("p:x", NameOf(x));
}

// A feature built the way the print-ticket engine builds one: created elements and
// attributes in the framework and XML Schema instance namespaces, put together detached,
// then attached to the root.
struct CreatedCase {
  const char* name;
  // Loaded as it stands, so it may use either kind of quotes, unlike xml, which must match the
  // DOM's output exactly.
  std::string root;  // markup of the document
  std::string xml;   // the document with the created feature attached
};

class DomCreatedNodeTest : public testing::TestWithParam<CreatedCase> {};

// Each case runs the same steps and differs in what the root already declares. That alone decides
// where declarations turn up in the result.
TEST_P(DomCreatedNodeTest, IsDeclaredOnceWhereScopeLacksIt) {
  const CreatedCase& c = GetParam();
  ComRef<IXMLDOMDocument2> document = Parse(c.root);
  ComRef<IXMLDOMNode> feature = CreateNode(document, NODE_ELEMENT, "psf:Feature", kPsfUri);
  ComRef<IXMLDOMNode> option = CreateNode(document, NODE_ELEMENT, "psf:Option", kPsfUri);
  ComRef<IXMLDOMNode> value = CreateNode(document, NODE_ELEMENT, "psf:Value", kPsfUri);
  ComRef<IXMLDOMNode> type = CreateNode(document, NODE_ATTRIBUTE, "xsi:type", kXsiUri);
  ComRef<IXMLDOMNode> name = CreateNode(document, NODE_ATTRIBUTE, "name", "");
  // Stops before the references are used, because an empty one would be called through below.
  ASSERT_TRUE(feature && option && value && type && name);
  // The prefixes xsd and zodm occur inside attribute values, which are plain text to the DOM, so
  // no declaration is expected for them.
  ASSERT_EQ(S_OK, type.As<IXMLDOMAttribute>()->put_value(TextVariant("xsd:integer")));
  ASSERT_EQ(S_OK, name.As<IXMLDOMAttribute>()->put_value(TextVariant("zodm:Copies")));
  ASSERT_EQ(S_OK,
            feature.As<IXMLDOMElement>()->setAttributeNode(name.As<IXMLDOMAttribute>(), nullptr));
  ASSERT_EQ(S_OK,
            value.As<IXMLDOMElement>()->setAttributeNode(type.As<IXMLDOMAttribute>(), nullptr));
  ASSERT_EQ(S_OK, value->put_text(Bstr("2")));
  // Joined from the inside out, so it is the last append that brings the new nodes under the
  // document's declarations.
  ASSERT_EQ(S_OK, Append(option, value));
  ASSERT_EQ(S_OK, Append(feature, option));
  ASSERT_EQ(S_OK, Append(Root(document), feature));
  EXPECT_EQ(c.xml, XmlOf(document));

  // The document reads back with the same names and namespaces.
  ComRef<IXMLDOMDocument2> again = Parse(XmlOf(document));
  // The prefix f belongs to the query. XPath compares URIs, so f:Feature finds the element written
  // as psf:Feature.
  SelectNamespaces(again, std::string("xmlns:f='") + kPsfUri + "'");
  ComRef<IXMLDOMNode> read_value = Select(again, "//f:Feature/f:Option/f:Value");
  ASSERT_TRUE(read_value);
  EXPECT_EQ(kPsfUri, NamespaceOf(read_value));
  // XPath does not count declarations as attributes, so the wildcard gives xsi:type even where the
  // element carries xmlns:xsi as well.
  EXPECT_EQ(kXsiUri, NamespaceOf(Select(read_value, "@*")));
  EXPECT_EQ("2", TextOf(read_value));
}

// ScopeDeclaresBoth needs no new declaration. In ScopeLacksXsi the missing one goes on psf:Value,
// the element whose attribute uses it, not on the feature or the root. In
// ScopeBindsThePrefixOtherwise the root binds psf to urn:other and the matching declaration on x
// covers x alone, so the feature declares psf again, and the option and value inside it reuse
// that.
INSTANTIATE_TEST_SUITE_P(
    Documents,
    DomCreatedNodeTest,
    testing::Values(
        CreatedCase{"ScopeDeclaresBoth", kTicketRoot + "</psf:PrintTicket>",
                    kTicketXml + "<psf:Feature name=\"zodm:Copies\"><psf:Option><psf:Value "
                                 "xsi:type=\"xsd:integer\">2</psf:Value></psf:Option></psf:Feature>"
                                 "</psf:PrintTicket>"},
        CreatedCase{"ScopeLacksXsi", std::string("<psf:PrintTicket xmlns:psf='") + kPsfUri + "'/>",
                    std::string("<psf:PrintTicket xmlns:psf=\"") + kPsfUri +
                        "\"><psf:Feature name=\"zodm:Copies\"><psf:Option><psf:Value "
                        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                        "xsi:type=\"xsd:integer\">2</psf:Value></psf:Option></psf:Feature>"
                        "</psf:PrintTicket>"},
        CreatedCase{"ScopeBindsThePrefixOtherwise",
                    std::string("<psf:PrintTicket xmlns:psf='urn:other'><x xmlns:psf='") + kPsfUri +
                        "'/></psf:PrintTicket>",
                    std::string("<psf:PrintTicket xmlns:psf=\"urn:other\"><x xmlns:psf=\"") +
                        kPsfUri + "\"/><psf:Feature xmlns:psf=\"" + kPsfUri +
                        "\" name=\"zodm:Copies\"><psf:Option><psf:Value "
                        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                        "xsi:type=\"xsd:integer\">2</psf:Value></psf:Option></psf:Feature>"
                        "</psf:PrintTicket>"}),
    [](const testing::TestParamInfo<CreatedCase>& info) { return info.param.name; });

TEST(DomNamespaces, ADetachedCreatedNodeCarriesItsOwnDeclaration) {
  ComRef<IXMLDOMDocument2> document = Parse(kTicketRoot + "</psf:PrintTicket>");
  ComRef<IXMLDOMNode> feature = CreateNode(document, NODE_ELEMENT, "psf:Feature", kPsfUri);
  // A detached node has no ancestors whose scope it could reuse, so its markup has to bring the
  // declaration along.
  EXPECT_EQ(std::string("<psf:Feature xmlns:psf=\"") + kPsfUri + "\"/>", XmlOf(feature));
  // The implicit declaration is not one of its attributes.
  EXPECT_EQ("", AttributeNames(feature));
  EXPECT_EQ("psf:Feature", NameOf(feature));
  EXPECT_EQ(kPsfUri, NamespaceOf(feature));
}

TEST(DomNamespaces, ADeclarationAttributeAddedToTheRootDeclares) {
  // The way a ticket gains a namespace declaration: an "xmlns:zo" attribute node.
  ComRef<IXMLDOMDocument2> document = Parse(kTicketRoot + "</psf:PrintTicket>");
  // No namespace is passed; the xmlns prefix in the name is what makes this attribute a
  // declaration.
  ComRef<IXMLDOMNode> node = CreateNode(document, NODE_ATTRIBUTE, "xmlns:zo", "");
  ASSERT_EQ(S_OK, node.As<IXMLDOMAttribute>()->put_value(TextVariant("urn:product")));
  ComRef<IXMLDOMElement> root = Root(document);
  ASSERT_EQ(S_OK, root->setAttributeNode(node.As<IXMLDOMAttribute>(), nullptr));
  // A declaration added later is listed last, behind the plain attribute version.
  EXPECT_EQ("xmlns:psf xmlns:xsi version xmlns:zo", AttributeNames(root));
  EXPECT_EQ("urn:product", AttributeOf(root, "xmlns:zo"));
  // Attached twice is refused: the node is in use.
  EXPECT_EQ(E_INVALIDARG, root->setAttributeNode(node.As<IXMLDOMAttribute>(), nullptr));

  // Created zo nodes now reuse the root's declaration.
  ComRef<IXMLDOMNode> feature = CreateNode(document, NODE_ELEMENT, "zo:Thing", "urn:product");
  // Both the prefix and the URI match what the root now declares, so the element needs no
  // declaration of its own in the markup below.
  ASSERT_EQ(S_OK, Append(root, feature));
  EXPECT_EQ(std::string("<psf:PrintTicket xmlns:psf=\"") + kPsfUri + "\" xmlns:xsi=\"" + kXsiUri +
                "\" version=\"1\" xmlns:zo=\"urn:product\"><zo:Thing/></psf:PrintTicket>",
            XmlOf(root));
  // Written alone, it declares its own.
  EXPECT_EQ("<zo:Thing xmlns:zo=\"urn:product\"/>", XmlOf(feature));
}

TEST(DomNamespaces, AMovedNodeIsDeclaredInItsNewPlace) {
  ComRef<IXMLDOMDocument2> document = Parse("<r><a xmlns:p='u'><p:b/></a><c/></r>");
  // The star stands for p:b, whose prefix the query could not use without SelectionNamespaces.
  ComRef<IXMLDOMNode> b = Select(document, "/r/a/*");
  ComRef<IXMLDOMNode> c = Select(document, "/r/c");
  ASSERT_EQ(S_OK, Append(c, b));
  // Nothing above c binds p, so p:b now declares it. The declaration on a stays although no node
  // uses it any more.
  EXPECT_EQ("<r><a xmlns:p=\"u\"/><c><p:b xmlns:p=\"u\"/></c></r>", XmlOf(document));
  // Back under its declaration, the node's own declaration goes again.
  ASSERT_EQ(S_OK, Append(Select(document, "/r/a"), b));
  EXPECT_EQ("<r><a xmlns:p=\"u\"><p:b/></a><c/></r>", XmlOf(document));
}

TEST(DomNamespaces, AnUnprefixedNodeWithoutNamespaceUndeclaresTheDefault) {
  ComRef<IXMLDOMDocument2> document = Parse("<r xmlns='u'/>");
  ComRef<IXMLDOMElement> plain;
  ASSERT_EQ(S_OK, document->createElement(Bstr("x"), plain.Put()));
  ASSERT_EQ(S_OK, Append(Root(document), plain));
  // Without the empty declaration x would take on the root's default namespace when the markup is
  // read again.
  EXPECT_EQ("<r xmlns=\"u\"><x xmlns=\"\"/></r>", XmlOf(document));
  // A missing node would read as the error marker, so the empty string shows both that x was found
  // and that it has no namespace.
  EXPECT_EQ("", NamespaceOf(Select(Parse(XmlOf(document)), "/*/*")));
}

TEST(DomNamespaces, CreatedNamesAreChecked) {
  ComRef<IXMLDOMDocument2> document = NewDocument();
  VARIANT kind;
  VariantInit(&kind);
  kind.vt = VT_I4;
  kind.lVal = NODE_ELEMENT;
  ComRef<IXMLDOMNode> node;
  // Called directly because the CreateNode helper expects S_OK and would fail the test.
  EXPECT_EQ(E_INVALIDARG, document->createNode(kind, Bstr("a b"), nullptr, node.Put()));
  EXPECT_EQ(E_INVALIDARG, document->createNode(kind, Bstr("<a>"), nullptr, node.Put()));
  EXPECT_EQ(E_INVALIDARG, document->createNode(kind, Bstr(""), nullptr, node.Put()));
  kind.lVal = NODE_ATTRIBUTE;
  // An attribute is in a namespace only through a prefix.
  EXPECT_EQ(E_INVALIDARG, document->createNode(kind, Bstr("a"), Bstr("u"), node.Put()));
  // The xml prefix names its own namespace only, and no other prefix names it.
  EXPECT_EQ(E_INVALIDARG, document->createNode(kind, Bstr("xml:lang"), Bstr("urn:x"), node.Put()));
  EXPECT_EQ(E_INVALIDARG, document->createNode(kind, Bstr("p:lang"), Bstr(kXmlUri), node.Put()));
  // No URI is given: the prefix xml brings its own namespace.
  ASSERT_EQ(S_OK, document->createNode(kind, Bstr("xml:lang"), nullptr, node.Put()));
  EXPECT_EQ(kXmlUri, NamespaceOf(node));
  kind.lVal = NODE_ELEMENT;
  EXPECT_EQ(E_INVALIDARG, document->createNode(kind, Bstr("p:e"), Bstr(kXmlUri), node.Put()));
  kind.lVal = NODE_COMMENT;
  // A comment is a proper node type that createNode does not make here, so the answer differs from
  // the one for a bad name.
  EXPECT_EQ(E_NOTIMPL, document->createNode(kind, Bstr("a"), nullptr, node.Put()));
}

// Makes a detached attribute that already has its value; the caller still has to attach it to an
// element.
ComRef<IXMLDOMAttribute> NewAttribute(IXMLDOMDocument2* document,
                                      const std::string& name,
                                      const std::string& uri,
                                      const std::string& value) {
  ComRef<IXMLDOMAttribute> attribute =
      CreateNode(document, NODE_ATTRIBUTE, name, uri).As<IXMLDOMAttribute>();
  EXPECT_EQ(S_OK, attribute->put_value(TextVariant(value)));
  return attribute;
}

TEST(DomNamespaceFixUp, AnAttributeWhosePrefixTheElementBindsOtherwiseTakesAnotherPrefix) {
  ComRef<IXMLDOMDocument2> document = Parse("<r xmlns:c='urn:1'><e/></r>");
  ComRef<IXMLDOMElement> root = Root(document);
  ComRef<IXMLDOMAttribute> attribute = NewAttribute(document, "c:t", "urn:3", "v");
  // The root binds c to urn:1, and one element can bind a prefix just once. The attribute must
  // stay in urn:3, so it is the prefix that gives way.
  ASSERT_EQ(S_OK, root->setAttributeNode(attribute, nullptr));
  EXPECT_EQ("urn:3", NamespaceOf(attribute));
  // The new prefix is the old one with a number behind it: c becomes c1.
  EXPECT_EQ("c1:t", NameOf(attribute));
  // The declaration made for the new prefix is written ahead of the one that was loaded.
  EXPECT_EQ("<r xmlns:c1=\"urn:3\" xmlns:c=\"urn:1\" c1:t=\"v\"><e/></r>", XmlOf(root));
  EXPECT_TRUE(ReadsBack(document));

  // The same on an element whose own name has the prefix.
  ComRef<IXMLDOMNode> named = CreateNode(document, NODE_ELEMENT, "c:n", "urn:2");
  // c:n is in urn:2 while the root binds c to urn:1, so the element binds c for itself. That is
  // the binding which the next attribute runs into.
  ASSERT_EQ(S_OK, Append(root, named));
  ComRef<IXMLDOMAttribute> other = NewAttribute(document, "c:u", "urn:4", "w");
  ASSERT_EQ(S_OK, named.As<IXMLDOMElement>()->setAttributeNode(other, nullptr));
  EXPECT_EQ("c:n", NameOf(named));
  EXPECT_EQ("urn:4", NamespaceOf(other));
  // The element had the prefix first and keeps it. Which prefix the attribute takes instead is
  // left open; it just cannot be c.
  EXPECT_NE("c:u", NameOf(other));
  EXPECT_TRUE(ReadsBack(document));
}

TEST(DomNamespaceFixUp, AMovedElementKeepsItsNamespaceUnderAParentThatBindsItsPrefixOtherwise) {
  ComRef<IXMLDOMDocument2> document =
      Parse("<r><a xmlns:p='urn:1'><p:b p:x='1'><p:c/></p:b></a><d xmlns:p='urn:2'/></r>");
  ComRef<IXMLDOMNode> b = Select(document, "/r/a/*");
  ComRef<IXMLDOMNode> d = Select(document, "/r/d");
  ASSERT_EQ(S_OK, Append(d, b));
  EXPECT_EQ("urn:1", NamespaceOf(b));
  // The declaration on p:b hides the one on d, and p:x and p:c lie within its reach, so one is
  // enough for all three.
  EXPECT_EQ("<d xmlns:p=\"urn:2\"><p:b xmlns:p=\"urn:1\" p:x=\"1\"><p:c/></p:b></d>", XmlOf(d));
  EXPECT_TRUE(ReadsBack(document));
  // And in the default namespace.
  document = Parse("<r><a xmlns='urn:1'><b/></a><d xmlns='urn:2'/></r>");
  // Steps are taken by position because an XPath name without a prefix matches elements in no
  // namespace, which these are not.
  ASSERT_EQ(S_OK, Append(Select(document, "/r/*[2]"), Select(document, "/r/*[1]/*")));
  EXPECT_TRUE(ReadsBack(document));
}

TEST(DomNamespaceFixUp, TheMarkupOfASubtreeDeclaresWhatItsAncestorsDeclared) {
  ComRef<IXMLDOMDocument2> document = Parse(
      "<r xmlns='urn:d' xmlns:p='urn:p' xmlns:q='urn:q'><p:a q:x='1'><b><q:c/></b></p:a></r>");
  ComRef<IXMLDOMNode> a = Select(document, "/*/*");
  // q is declared on p:a because q:x uses it there, so q:c further down does not repeat it. p:a
  // has no use for the default namespace, which is therefore declared on b, the first element in
  // it.
  EXPECT_EQ(
      "<p:a xmlns:p=\"urn:p\" xmlns:q=\"urn:q\" q:x=\"1\"><b xmlns=\"urn:d\"><q:c/></b></p:a>",
      XmlOf(a));
  EXPECT_TRUE(ReadsBack(a));
  // This path leads to q:c, whose prefix is declared two levels above a subtree that starts at q:c
  // itself.
  EXPECT_TRUE(ReadsBack(Select(a, "*/*")));
}

TEST(DomNamespaceFixUp, ADeclarationRemovedWhileInUseIsWrittenWhereItIsUsed) {
  ComRef<IXMLDOMDocument2> document =
      Parse("<r xmlns:zo='urn:zo'><zo:a zo:x='1'/><b zo:y='2'/></r>");
  ComRef<IXMLDOMElement> root = Root(document);
  ASSERT_EQ(S_OK, root->removeAttribute(Bstr("xmlns:zo")));
  // Neither child lies inside the other, so each needs its own declaration. The root uses no zo
  // name and gets none back.
  EXPECT_EQ("<r><zo:a xmlns:zo=\"urn:zo\" zo:x=\"1\"/><b xmlns:zo=\"urn:zo\" zo:y=\"2\"/></r>",
            XmlOf(root));
  EXPECT_TRUE(ReadsBack(document));
}

TEST(DomNamespaceFixUp, ANewValueOfARemovedDeclarationMovesNoNode) {
  ComRef<IXMLDOMDocument2> document = Parse("<r xmlns:p='urn:1'><p:a p:x='1'/></r>");
  ComRef<IXMLDOMElement> root = Root(document);
  ComRef<IXMLDOMNode> a = Select(document, "/r/*");
  ComRef<IXMLDOMAttribute> declaration;
  // The reference keeps the declaration node usable after it has been removed from the root.
  ASSERT_EQ(S_OK, root->getAttributeNode(Bstr("xmlns:p"), declaration.Put()));
  ASSERT_EQ(S_OK, root->removeAttribute(Bstr("xmlns:p")));
  // p:a and p:x took their namespace from this declaration when they were parsed. Its new value
  // must not reach them, although the node is the same one.
  ASSERT_EQ(S_OK, declaration->put_value(TextVariant("urn:2")));
  EXPECT_EQ("urn:1", NamespaceOf(a));
  EXPECT_EQ("urn:1", NamespaceOf(Select(a, "@*")));
  EXPECT_TRUE(ReadsBack(document));
  // Attached again, it declares its new value; the nodes stay where they were.
  ASSERT_EQ(S_OK, root->setAttributeNode(declaration, nullptr));
  // The root now binds p to urn:2, so p:a has to say urn:1 for itself, and p:x follows it.
  EXPECT_EQ("<r xmlns:p=\"urn:2\"><p:a xmlns:p=\"urn:1\" p:x=\"1\"/></r>", XmlOf(root));
  EXPECT_TRUE(ReadsBack(document));
}

TEST(DomNamespaceFixUp, ADeclarationThatRebindsTheElementsOwnPrefixRenamesTheElement) {
  ComRef<IXMLDOMDocument2> document = Parse("<p:a xmlns:p='urn:1' p:x='1'><p:b/></p:a>");
  ComRef<IXMLDOMElement> root = Root(document);
  // The element uses p for urn:1, and its start tag cannot bind p to both URIs. The declaration is
  // what the caller asked for, so the element gives up the prefix instead.
  ASSERT_EQ(S_OK, root->setAttribute(Bstr("xmlns:p"), TextVariant("urn:2")));
  EXPECT_EQ("p1:a", NameOf(root));
  EXPECT_EQ("urn:1", NamespaceOf(root));
  // p:x sits on the same element and moves to p1 along with it. The child p:b can keep its name,
  // since a start tag of its own has room to bind p to urn:1 again.
  EXPECT_EQ("<p1:a xmlns:p1=\"urn:1\" xmlns:p=\"urn:2\" p1:x=\"1\"><p:b xmlns:p=\"urn:1\"/></p1:a>",
            XmlOf(root));
  EXPECT_TRUE(ReadsBack(document));
  // The default namespace the same way.
  document = Parse("<a xmlns='urn:1'><b/></a>");
  ASSERT_EQ(S_OK, Root(document)->setAttribute(Bstr("xmlns"), TextVariant("urn:2")));
  // Neither the new name nor the exact markup is fixed here: the namespace must hold and the
  // result must read back the same.
  EXPECT_EQ("urn:1", NamespaceOf(Root(document)));
  EXPECT_TRUE(ReadsBack(document));
}

TEST(DomNamespaceFixUp, TheXmlPrefixDeclaredKeepsItsPlaceAmongTheAttributes) {
  // Written with double quotes from the start, so that the same string serves as the input and as
  // the expected output.
  const std::string markup = std::string("<a x=\"1\" xmlns:xml=\"") + kXmlUri +
                             "\" y=\"2\" xmlns:p=\"urn:p\" p:z=\"3\" xml:lang=\"en\"/>";
  ComRef<IXMLDOMDocument2> document = Parse(markup);
  ComRef<IXMLDOMElement> root = Root(document);
  EXPECT_EQ("x xmlns:xml y xmlns:p p:z xml:lang", AttributeNames(root));
  EXPECT_EQ(kXmlUri, AttributeOf(root, "xmlns:xml"));
  EXPECT_EQ(markup, XmlOf(root));
  // Works without SelectionNamespaces because the prefix xml is known to XPath as well.
  EXPECT_EQ(kXmlUri, NamespaceOf(Select(root, "@xml:lang")));
}

struct RefusedDeclarationCase {
  const char* name;
  const char* markup;
  const char* attribute;
  const char* value;
};

class DomRefusedDeclarationTest : public testing::TestWithParam<RefusedDeclarationCase> {};

// Declarations that would break the namespaces of XML or move a node that no prefix can
// keep in place are refused, and change nothing.
TEST_P(DomRefusedDeclarationTest, IsRefusedAndChangesNothing) {
  const RefusedDeclarationCase& c = GetParam();
  ComRef<IXMLDOMDocument2> document = Parse(c.markup);
  // Taken from the DOM rather than from c.markup, whose single quotes would not match what the DOM
  // writes.
  const std::string before = XmlOf(document);
  EXPECT_EQ(E_INVALIDARG, Root(document)->setAttribute(Bstr(c.attribute), TextVariant(c.value)));
  EXPECT_EQ(before, XmlOf(document));
}

// XML namespaces allow an empty value for the default declaration but not for a prefix, hence
// UndeclaredPrefix. In the last case the element has neither prefix nor namespace. No prefix can
// stand for having no namespace, so it cannot be renamed out of the way as an element in a
// namespace can, and the default is refused instead.
INSTANTIATE_TEST_SUITE_P(
    Declarations,
    DomRefusedDeclarationTest,
    testing::Values(
        RefusedDeclarationCase{"XmlPrefixElsewhere", "<a/>", "xmlns:xml", "urn:x"},
        RefusedDeclarationCase{"XmlnsPrefix", "<a/>", "xmlns:xmlns", "urn:x"},
        RefusedDeclarationCase{"PrefixToTheXmlNamespace", "<a/>", "xmlns:p", kXmlUri},
        RefusedDeclarationCase{"PrefixToTheXmlnsNamespace", "<a/>", "xmlns:p",
                               "http://www.w3.org/2000/xmlns/"},
        RefusedDeclarationCase{"UndeclaredPrefix", "<a xmlns:p='urn:p'/>", "xmlns:p", ""},
        RefusedDeclarationCase{"DefaultOverAnElementWithoutNamespace", "<a/>", "xmlns", "urn:d"}),
    [](const testing::TestParamInfo<RefusedDeclarationCase>& info) { return info.param.name; });

}  // namespace
}  // namespace dom_test
