#include "tests/platform/msxml/dom_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

#include "xps/platform/com/create_instance.h"
#include "xps/platform/com/hglobal_stream.h"
#include "xps/platform/win32/code_page.h"

namespace dom_test {

Bstr::Bstr(const std::string& utf8) {
  const int count =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  text_ = SysAllocStringLen(nullptr, static_cast<UINT>(count));
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text_, count);
}

Bstr::~Bstr() {
  SysFreeString(text_);
}

BSTR* Bstr::Put() {
  SysFreeString(text_);
  text_ = nullptr;
  return &text_;
}

std::string Utf8(BSTR text) {
  const int length = static_cast<int>(SysStringLen(text));
  if (length == 0)
    return std::string();
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, &utf8[0], bytes, nullptr, nullptr);
  return utf8;
}

ComRef<IXMLDOMDocument2> NewDocument() {
  ComRef<IXMLDOMDocument2> document;
  EXPECT_EQ(S_OK, CoCreateInstance(CLSID_DOMDocument60, nullptr, CLSCTX_ALL, IID_IXMLDOMDocument2,
                                   document.PutVoid()));
  return document;
}

HRESULT LoadBytes(IXMLDOMDocument2* document, const std::string& bytes, VARIANT_BOOL* loaded) {
  ComRef<IStream> stream;
  HRESULT hr = CreateStreamOnHGlobal(nullptr, TRUE, stream.Put());
  if (FAILED(hr))
    return hr;
  ULONG written = 0;
  stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
  LARGE_INTEGER start;
  start.QuadPart = 0;
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  VARIANT source;
  VariantInit(&source);
  source.vt = VT_UNKNOWN;
  source.punkVal = stream.get();
  return document->load(source, loaded);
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
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_BSTR;
  Bstr text(declarations);
  value.bstrVal = text;
  EXPECT_EQ(S_OK, document->setProperty(Bstr("SelectionNamespaces"), value));
}

std::string XmlOf(IXMLDOMNode* node) {
  Bstr xml;
  if (node == nullptr || FAILED(node->get_xml(xml.Put())))
    return "<error>";
  return Utf8(xml);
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

std::string AttributeNames(IXMLDOMNode* element) {
  ComRef<IXMLDOMNamedNodeMap> attributes;
  if (element == nullptr || element->get_attributes(attributes.Put()) != S_OK)
    return "<error>";
  std::string names;
  ComRef<IXMLDOMNode> attribute;
  while (attributes->nextNode(attribute.Put()) == S_OK) {
    if (!names.empty())
      names += ' ';
    names += NameOf(attribute);
  }
  return names;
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
