/*
 * Wraps COM calls on the DOM for tests: UTF-8 goes in, is held as a BSTR or VARIANT during a call,
 * and comes back as UTF-8 for comparison. The string readers answer a marker text when a call
 * fails, while Parse, Select, Root and CreateNode record a failed expectation and still return, so
 * their callers may get an empty reference. Describe flattens a subtree to one line, and ReadsBack
 * compares that line for a node and for its own markup parsed again.
 */
#include "tests/platform/msxml/dom_fixture.h"

#include <gtest/gtest.h>

namespace dom_test {

Bstr::Bstr(const std::string& utf8) {
  const std::u16string wide = xps_test::Utf16Of(utf8);
  // The length is passed along, so a NUL inside the text does not cut it short, and an empty text
  // still gives an allocated BSTR of length 0.
  text_ = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

Bstr::~Bstr() {
  SysFreeString(text_);
}

BSTR* Bstr::Put() {
  // An out parameter is overwritten without being freed, so the old string goes first. Nulling the
  // pointer keeps the destructor from freeing it again when the callee writes nothing.
  SysFreeString(text_);
  text_ = nullptr;
  return &text_;
}

TextVariant::TextVariant(const std::string& utf8) : text_(utf8) {
  VariantInit(&value_);
  value_.vt = VT_BSTR;
  // Borrowed from text_, which frees it. Calling VariantClear on this VARIANT or on a copy of it
  // would free the string twice.
  value_.bstrVal = text_;
}

std::string Utf8(BSTR text) {
  // SysStringLen answers 0 for a null BSTR, so a property that came back null converts as a text
  // of length 0.
  return xps_test::Utf8Of(text, SysStringLen(text));
}

ComRef<IXMLDOMDocument2> Parse(const std::string& markup, bool preserve_white_space) {
  ComRef<IXMLDOMDocument2> document = NewDocument();
  document->put_preserveWhiteSpace(preserve_white_space ? VARIANT_TRUE : VARIANT_FALSE);
  // Starts as false so that a load that does not write the flag fails the second check.
  VARIANT_BOOL loaded = VARIANT_FALSE;
  EXPECT_EQ(S_OK, LoadBytes(document, markup, &loaded)) << markup;
  EXPECT_EQ(VARIANT_TRUE, loaded) << markup;
  return document;
}

void SelectNamespaces(IXMLDOMDocument2* document, const std::string& declarations) {
  EXPECT_EQ(S_OK, document->setProperty(Bstr("SelectionNamespaces"), TextVariant(declarations)));
}

std::string TextOf(IXMLDOMNode* node) {
  Bstr text;
  if (node == nullptr || FAILED(node->get_text(text.Put())))
    return "<error>";
  return Utf8(text);
}

std::string NameOf(IXMLDOMNode* node) {
  Bstr name;
  if (node == nullptr || FAILED(node->get_nodeName(name.Put())))
    return "<error>";
  return Utf8(name);
}

std::string NamespaceOf(IXMLDOMNode* node) {
  Bstr uri;
  // S_FALSE is not FAILED, so a node without a namespace reads as an empty string, not as the
  // error marker.
  if (node == nullptr || FAILED(node->get_namespaceURI(uri.Put())))
    return "<error>";
  return Utf8(uri);
}

ParseErrorReport ParseErrorOf(IXMLDOMDocument2* document) {
  ParseErrorReport report;
  ComRef<IXMLDOMParseError> error;
  EXPECT_EQ(S_OK, document->get_parseError(error.Put()));
  // The report then keeps its zeros, which look like a load without error; it is the expectation
  // above that fails the test.
  if (!error)
    return report;
  Bstr reason;
  error->get_errorCode(&report.code);
  error->get_line(&report.line);
  error->get_reason(reason.Put());
  report.reason = Utf8(reason);
  return report;
}

std::string AttributeOf(IXMLDOMNode* element, const std::string& name) {
  ComRef<IXMLDOMElement> as_element = ComRef<IXMLDOMNode>(element).As<IXMLDOMElement>();
  if (!as_element)
    return "<error>";
  VARIANT value;
  VariantInit(&value);
  const HRESULT hr = as_element->getAttribute(Bstr(name), &value);
  // S_FALSE with VT_NULL is a missing attribute. One with an empty value comes back as S_OK with a
  // BSTR and reads as an empty string.
  if (hr == S_FALSE)
    return value.vt == VT_NULL ? "<absent>" : "<error>";
  if (hr != S_OK || value.vt != VT_BSTR)
    return "<error>";
  std::string text = Utf8(value.bstrVal);
  VariantClear(&value);
  return text;
}

ComRef<IXMLDOMNode> Select(IXMLDOMNode* context, const std::string& xpath) {
  ComRef<IXMLDOMNode> node;
  EXPECT_EQ(S_OK, context->selectSingleNode(Bstr(xpath), node.Put())) << xpath;
  return node;
}

ComRef<IXMLDOMElement> Root(IXMLDOMDocument2* document) {
  ComRef<IXMLDOMElement> root;
  EXPECT_EQ(S_OK, document->get_documentElement(root.Put()));
  return root;
}

ComRef<IXMLDOMNode> CreateNode(IXMLDOMDocument2* document,
                               DOMNodeType type,
                               const std::string& name,
                               const std::string& uri) {
  VARIANT kind;
  VariantInit(&kind);
  kind.vt = VT_I4;
  kind.lVal = type;
  ComRef<IXMLDOMNode> node;
  Bstr namespace_uri(uri);
  // An empty uri goes in as a null BSTR, which asks for a node without a namespace.
  EXPECT_EQ(S_OK, document->createNode(kind, Bstr(name),
                                       uri.empty() ? nullptr : static_cast<BSTR>(namespace_uri),
                                       node.Put()))
      << name;
  return node;
}

HRESULT Append(IXMLDOMNode* parent, IXMLDOMNode* child) {
  // A child that already has a parent is moved, so tests use this for moving nodes as well as for
  // attaching new ones.
  return parent->appendChild(child, nullptr);
}

namespace {

bool IsDeclarationName(const std::string& name) {
  // compare stops at the end of a short name, so a name under six characters is unequal and does
  // not throw.
  return name == "xmlns" || name.compare(0, 6, "xmlns:") == 0;
}

void DescribeElement(IXMLDOMNode* element, std::string* out) {
  *out += "<" + NameOf(element) + "{" + NamespaceOf(element) + "}";
  ComRef<IXMLDOMNamedNodeMap> attributes;
  LONG count = 0;
  // When there is no attribute map, count stays 0 and the loop does not touch the null reference.
  if (element->get_attributes(attributes.Put()) == S_OK)
    attributes->get_length(&count);
  for (LONG i = 0; i < count; ++i) {
    ComRef<IXMLDOMNode> attribute;
    attributes->get_item(i, attribute.Put());
    const std::string name = NameOf(attribute);
    if (!IsDeclarationName(name))
      *out += " " + name + "{" + NamespaceOf(attribute) + "}=" + TextOf(attribute);
  }
  *out += ">";
  ComRef<IXMLDOMNode> child;
  element->get_firstChild(child.Put());
  while (child) {
    DOMNodeType type = NODE_INVALID;
    child->get_nodeType(&type);
    if (type == NODE_ELEMENT) {
      DescribeElement(child, out);
    } else {
      VARIANT value;
      VariantInit(&value);
      child->get_nodeValue(&value);
      if (value.vt == VT_BSTR)
        *out += Utf8(value.bstrVal);
      VariantClear(&value);
    }
    ComRef<IXMLDOMNode> next;
    // Fetched into a second reference, so child is still held while it is asked for its sibling.
    child->get_nextSibling(next.Put());
    child = next;
  }
  *out += "</>";
}

}  // namespace

std::string Describe(IXMLDOMNode* node) {
  if (node == nullptr)
    return "<null>";
  DOMNodeType type = NODE_INVALID;
  node->get_nodeType(&type);
  if (type == NODE_DOCUMENT) {
    ComRef<IXMLDOMElement> root;
    if (ComRef<IXMLDOMNode>(node).As<IXMLDOMDocument2>()->get_documentElement(root.Put()) != S_OK)
      return "<no element>";
    return Describe(root);
  }
  std::string out;
  DescribeElement(node, &out);
  return out;
}

testing::AssertionResult ReadsBack(IXMLDOMNode* node) {
  const std::string markup = XmlOf(node);
  ComRef<IXMLDOMDocument2> again = NewDocument();
  // The node may hold white-space text that a default load would drop, and that would show up as a
  // false difference.
  again->put_preserveWhiteSpace(VARIANT_TRUE);
  VARIANT_BOOL loaded = VARIANT_FALSE;
  if (again->loadXML(Bstr(markup), &loaded) != S_OK || loaded != VARIANT_TRUE) {
    ComRef<IXMLDOMParseError> error;
    again->get_parseError(error.Put());
    Bstr reason;
    error->get_reason(reason.Put());
    return testing::AssertionFailure() << "does not load (" << Utf8(reason) << "): " << markup;
  }
  const std::string expected = Describe(node);
  const std::string read = Describe(again);
  if (expected != read) {
    return testing::AssertionFailure() << "reads back otherwise\n  markup: " << markup
                                       << "\n  node:   " << expected << "\n  read:   " << read;
  }
  return testing::AssertionSuccess();
}

// COM gives one IUnknown pointer for an object whichever interface is asked, so equal results mean
// the same object.
IUnknown* IdentityOf(IUnknown* object) {
  IUnknown* identity = nullptr;
  if (object == nullptr ||
      FAILED(object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)))) {
    return nullptr;
  }
  // The reference is given back before returning, so the result is for comparing pointers and is
  // not owned by the caller.
  identity->Release();
  return identity;
}

}  // namespace dom_test
