// Namespace declarations are attributes of their element; nodes keep their namespace for
// life; created and moved nodes are declared where they are placed, reusing scope.
#include <gtest/gtest.h>

#include "tests/platform/msxml/dom_fixture.h"

namespace dom_test {
namespace {

const std::string kTicketRoot = std::string("<psf:PrintTicket xmlns:psf='") + kPsfUri +
                                "' xmlns:xsi='" + kXsiUri + "' version='1'>";
// kTicketRoot as the DOM writes it.
const std::string kTicketXml = std::string("<psf:PrintTicket xmlns:psf=\"") + kPsfUri +
                               "\" xmlns:xsi=\"" + kXsiUri + "\" version=\"1\">";

struct AttributeListCase {
  const char* name;
  const char* markup;
  const char* names;  // AttributeNames of the root
};

class DomAttributeListTest : public testing::TestWithParam<AttributeListCase> {};

TEST_P(DomAttributeListTest, ListsDeclarationsAmongAttributesInDocumentOrder) {
  ComRef<IXMLDOMDocument2> document = Parse(GetParam().markup);
  EXPECT_EQ(GetParam().names, AttributeNames(Root(document)));
}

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
  EXPECT_EQ(S_FALSE, attributes->getNamedItem(Bstr("p"), declaration.Put()));

  const TextVariant uri("v");
  ASSERT_EQ(S_OK, root->setAttribute(Bstr("xmlns:q"), uri));
  EXPECT_EQ("xmlns:p b xmlns:q", AttributeNames(root));
  EXPECT_EQ("<p:a xmlns:p=\"u\" b=\"1\" xmlns:q=\"v\"/>", XmlOf(root));

  // A prefix declared on the element binds a prefixed attribute set afterwards.
  ASSERT_EQ(S_OK, root->setAttribute(Bstr("q:c"), uri));
  EXPECT_EQ("v", NamespaceOf(Select(root, "@*[local-name() = 'c']")));

  ASSERT_EQ(S_OK, root->removeAttribute(Bstr("xmlns:q")));
  EXPECT_EQ(S_FALSE, root->removeAttribute(Bstr("xmlns:q")));
  EXPECT_EQ("xmlns:p b q:c", AttributeNames(root));
}

TEST(DomNamespaces, NodesKeepTheirNamespaceWhenTheDeclarationGoes) {
  ComRef<IXMLDOMDocument2> document =
      Parse("<p:a xmlns:p='u'><p:b p:x='1'/><p:c xmlns:p='w'/></p:a>");
  ComRef<IXMLDOMElement> root = Root(document);
  ComRef<IXMLDOMNode> b = Select(document, "/*/*[1]");
  ComRef<IXMLDOMNode> x = Select(b, "@*");

  // Removing the declaration, then declaring the prefix anew for another URI, frees
  // nothing the nodes still use (the sanitizer build checks the memory).
  ASSERT_EQ(S_OK, root->removeAttribute(Bstr("xmlns:p")));
  EXPECT_EQ("u", NamespaceOf(root));
  EXPECT_EQ("u", NamespaceOf(b));
  EXPECT_EQ("u", NamespaceOf(x));
  const TextVariant uri("z");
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
  ASSERT_EQ(S_OK, declaration->put_value(uri));
  EXPECT_EQ("w", NamespaceOf(c));
  EXPECT_EQ("z", AttributeOf(c, "xmlns:p"));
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
  std::string root;  // markup of the document
  std::string xml;   // the document with the created feature attached
};

class DomCreatedNodeTest : public testing::TestWithParam<CreatedCase> {};

TEST_P(DomCreatedNodeTest, IsDeclaredOnceWhereScopeLacksIt) {
  const CreatedCase& c = GetParam();
  ComRef<IXMLDOMDocument2> document = Parse(c.root);
  ComRef<IXMLDOMNode> feature = CreateNode(document, NODE_ELEMENT, "psf:Feature", kPsfUri);
  ComRef<IXMLDOMNode> option = CreateNode(document, NODE_ELEMENT, "psf:Option", kPsfUri);
  ComRef<IXMLDOMNode> value = CreateNode(document, NODE_ELEMENT, "psf:Value", kPsfUri);
  ComRef<IXMLDOMNode> type = CreateNode(document, NODE_ATTRIBUTE, "xsi:type", kXsiUri);
  ComRef<IXMLDOMNode> name = CreateNode(document, NODE_ATTRIBUTE, "name", "");
  ASSERT_TRUE(feature && option && value && type && name);
  ASSERT_EQ(S_OK, type.As<IXMLDOMAttribute>()->put_value(TextVariant("xsd:integer")));
  ASSERT_EQ(S_OK, name.As<IXMLDOMAttribute>()->put_value(TextVariant("zodm:Copies")));
  ASSERT_EQ(S_OK,
            feature.As<IXMLDOMElement>()->setAttributeNode(name.As<IXMLDOMAttribute>(), nullptr));
  ASSERT_EQ(S_OK,
            value.As<IXMLDOMElement>()->setAttributeNode(type.As<IXMLDOMAttribute>(), nullptr));
  ASSERT_EQ(S_OK, value->put_text(Bstr("2")));
  ASSERT_EQ(S_OK, Append(option, value));
  ASSERT_EQ(S_OK, Append(feature, option));
  ASSERT_EQ(S_OK, Append(Root(document), feature));
  EXPECT_EQ(c.xml, XmlOf(document));

  // The document reads back with the same names and namespaces.
  ComRef<IXMLDOMDocument2> again = Parse(XmlOf(document));
  SelectNamespaces(again, std::string("xmlns:f='") + kPsfUri + "'");
  ComRef<IXMLDOMNode> read_value = Select(again, "//f:Feature/f:Option/f:Value");
  ASSERT_TRUE(read_value);
  EXPECT_EQ(kPsfUri, NamespaceOf(read_value));
  EXPECT_EQ(kXsiUri, NamespaceOf(Select(read_value, "@*")));
  EXPECT_EQ("2", TextOf(read_value));
}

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
  EXPECT_EQ(std::string("<psf:Feature xmlns:psf=\"") + kPsfUri + "\"/>", XmlOf(feature));
  // The implicit declaration is not one of its attributes.
  EXPECT_EQ("", AttributeNames(feature));
  EXPECT_EQ("psf:Feature", NameOf(feature));
  EXPECT_EQ(kPsfUri, NamespaceOf(feature));
}

TEST(DomNamespaces, ADeclarationAttributeAddedToTheRootDeclares) {
  // The way a ticket gains a namespace declaration: an "xmlns:zo" attribute node.
  ComRef<IXMLDOMDocument2> document = Parse(kTicketRoot + "</psf:PrintTicket>");
  ComRef<IXMLDOMNode> node = CreateNode(document, NODE_ATTRIBUTE, "xmlns:zo", "");
  ASSERT_EQ(S_OK, node.As<IXMLDOMAttribute>()->put_value(TextVariant("urn:product")));
  ComRef<IXMLDOMElement> root = Root(document);
  ASSERT_EQ(S_OK, root->setAttributeNode(node.As<IXMLDOMAttribute>(), nullptr));
  EXPECT_EQ("xmlns:psf xmlns:xsi version xmlns:zo", AttributeNames(root));
  EXPECT_EQ("urn:product", AttributeOf(root, "xmlns:zo"));
  // Attached twice is refused: the node is in use.
  EXPECT_EQ(E_INVALIDARG, root->setAttributeNode(node.As<IXMLDOMAttribute>(), nullptr));

  // Created zo nodes now reuse the root's declaration.
  ComRef<IXMLDOMNode> feature = CreateNode(document, NODE_ELEMENT, "zo:Thing", "urn:product");
  ASSERT_EQ(S_OK, Append(root, feature));
  EXPECT_EQ(std::string("<psf:PrintTicket xmlns:psf=\"") + kPsfUri + "\" xmlns:xsi=\"" + kXsiUri +
                "\" version=\"1\" xmlns:zo=\"urn:product\"><zo:Thing/></psf:PrintTicket>",
            XmlOf(root));
  // Written alone, it declares its own.
  EXPECT_EQ("<zo:Thing xmlns:zo=\"urn:product\"/>", XmlOf(feature));
}

TEST(DomNamespaces, AMovedNodeIsDeclaredInItsNewPlace) {
  ComRef<IXMLDOMDocument2> document = Parse("<r><a xmlns:p='u'><p:b/></a><c/></r>");
  ComRef<IXMLDOMNode> b = Select(document, "/r/a/*");
  ComRef<IXMLDOMNode> c = Select(document, "/r/c");
  ASSERT_EQ(S_OK, Append(c, b));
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
  EXPECT_EQ("<r xmlns=\"u\"><x xmlns=\"\"/></r>", XmlOf(document));
  EXPECT_EQ("", NamespaceOf(Select(Parse(XmlOf(document)), "/*/*")));
}

TEST(DomNamespaces, CreatedNamesAreChecked) {
  ComRef<IXMLDOMDocument2> document = NewDocument();
  VARIANT kind;
  VariantInit(&kind);
  kind.vt = VT_I4;
  kind.lVal = NODE_ELEMENT;
  ComRef<IXMLDOMNode> node;
  EXPECT_EQ(E_INVALIDARG, document->createNode(kind, Bstr("a b"), nullptr, node.Put()));
  EXPECT_EQ(E_INVALIDARG, document->createNode(kind, Bstr("<a>"), nullptr, node.Put()));
  EXPECT_EQ(E_INVALIDARG, document->createNode(kind, Bstr(""), nullptr, node.Put()));
  kind.lVal = NODE_ATTRIBUTE;
  // An attribute is in a namespace only through a prefix.
  EXPECT_EQ(E_INVALIDARG, document->createNode(kind, Bstr("a"), Bstr("u"), node.Put()));
  kind.lVal = NODE_COMMENT;
  EXPECT_EQ(E_NOTIMPL, document->createNode(kind, Bstr("a"), nullptr, node.Put()));
}

}  // namespace
}  // namespace dom_test
