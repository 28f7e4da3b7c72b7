#include "tests/platform/msxml/dom_fixture.h"

#include <gtest/gtest.h>

namespace dom_test {

Bstr::Bstr(const std::string& utf8) {
  const std::u16string wide = xps_test::Utf16Of(utf8);
  text_ = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

Bstr::~Bstr() {
  SysFreeString(text_);
}

BSTR* Bstr::Put() {
  SysFreeString(text_);
  text_ = nullptr;
  return &text_;
}

TextVariant::TextVariant(const std::string& utf8) : text_(utf8) {
  VariantInit(&value_);
  value_.vt = VT_BSTR;
  value_.bstrVal = text_;
}

std::string Utf8(BSTR text) {
  return xps_test::Utf8Of(text, SysStringLen(text));
}

ComRef<IXMLDOMDocument2> Parse(const std::string& markup, bool preserve_white_space) {
  ComRef<IXMLDOMDocument2> document = NewDocument();
  document->put_preserveWhiteSpace(preserve_white_space ? VARIANT_TRUE : VARIANT_FALSE);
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
  if (node == nullptr || FAILED(node->get_namespaceURI(uri.Put())))
    return "<error>";
  return Utf8(uri);
}

std::string AttributeOf(IXMLDOMNode* element, const std::string& name) {
  ComRef<IXMLDOMElement> as_element = ComRef<IXMLDOMNode>(element).As<IXMLDOMElement>();
  if (!as_element)
    return "<error>";
  VARIANT value;
  VariantInit(&value);
  const HRESULT hr = as_element->getAttribute(Bstr(name), &value);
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
  EXPECT_EQ(S_OK, document->createNode(kind, Bstr(name),
                                       uri.empty() ? nullptr : static_cast<BSTR>(namespace_uri),
                                       node.Put()))
      << name;
  return node;
}

HRESULT Append(IXMLDOMNode* parent, IXMLDOMNode* child) {
  return parent->appendChild(child, nullptr);
}

}  // namespace dom_test
