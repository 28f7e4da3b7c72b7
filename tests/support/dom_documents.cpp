#include "tests/support/dom_documents.h"

#include <gtest/gtest.h>

#include "xps/platform/com/create_instance.h"
#include "xps/platform/com/hglobal_stream.h"
#include "xps/platform/win32/code_page.h"

namespace xps_test {

std::string Utf8Of(const char16_t* text, size_t length) {
  if (length == 0)
    return {};
  const int count = static_cast<int>(length);
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, count, nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, count, result.data(), bytes, nullptr, nullptr);
  return result;
}

std::u16string Utf16Of(const std::string& text) {
  if (text.empty())
    return {};
  const int count = static_cast<int>(text.size());
  const int chars = MultiByteToWideChar(CP_UTF8, 0, text.data(), count, nullptr, 0);
  std::u16string result(static_cast<size_t>(chars), u'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), count, result.data(), chars);
  return result;
}

std::string Utf16Bytes(const std::u16string& text, bool bigEndian, bool byteOrderMark) {
  std::string bytes;
  if (byteOrderMark)
    bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

ComRef<IXMLDOMDocument2> LoadDocumentXml(const std::string& xml) {
  ComRef<IXMLDOMDocument2> document;
  if (FAILED(CoCreateInstance(CLSID_DOMDocument60, nullptr, CLSCTX_ALL, IID_IXMLDOMDocument2,
                              document.PutVoid())))
    return {};
  const std::u16string text = Utf16Of(xml);
  BSTR markup = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  VARIANT_BOOL loaded = VARIANT_FALSE;
  const HRESULT hr = document->loadXML(markup, &loaded);
  SysFreeString(markup);
  if (FAILED(hr) || loaded != VARIANT_TRUE)
    return {};
  return document;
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

std::string DocumentXml(IXMLDOMDocument2* document) {
  if (document == nullptr)
    return {};
  ComRef<IXMLDOMElement> root;
  if (FAILED(document->get_documentElement(root.Put())) || !root)
    return {};
  BSTR xml = nullptr;
  if (FAILED(root->get_xml(&xml)))
    return {};
  std::string result = Utf8Of(xml, SysStringLen(xml));
  SysFreeString(xml);
  return result;
}

std::string XmlOf(IXMLDOMNode* node) {
  BSTR xml = nullptr;
  if (node == nullptr || FAILED(node->get_xml(&xml)))
    return "<error>";
  std::string result = Utf8Of(xml, SysStringLen(xml));
  SysFreeString(xml);
  return result;
}

std::string AttributeNames(IXMLDOMNode* element) {
  ComRef<IXMLDOMNamedNodeMap> attributes;
  if (element == nullptr || element->get_attributes(attributes.Put()) != S_OK)
    return "<error>";
  std::string names;
  ComRef<IXMLDOMNode> attribute;
  while (attributes->nextNode(attribute.Put()) == S_OK) {
    BSTR name = nullptr;
    const HRESULT hr = attribute->get_nodeName(&name);
    if (!names.empty())
      names += ' ';
    names += SUCCEEDED(hr) ? Utf8Of(name, SysStringLen(name)) : "<error>";
    SysFreeString(name);
  }
  return names;
}

}  // namespace xps_test
