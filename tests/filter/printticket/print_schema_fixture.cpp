#include "tests/filter/printticket/print_schema_fixture.h"

#include <gtest/gtest.h>

#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/variant.h"
#include "xps/platform/com/create_instance.h"
#include "xps/platform/com/hglobal_stream.h"
#include "xps/platform/win32/code_page.h"

namespace print_schema_test {

CXDComPtr<IXMLDOMDocument2> LoadTicket(const std::string& markup) {
  CXDComPtr<IXMLDOMDocument2> document;
  EXPECT_EQ(S_OK, CoCreateInstance(CLSID_DOMDocument60, nullptr, CLSCTX_ALL, IID_IXMLDOMDocument2,
                                   document.PutVoid()));
  CXDComPtr<IStream> stream;
  EXPECT_EQ(S_OK, CreateStreamOnHGlobal(nullptr, TRUE, stream.Put()));
  ULONG written = 0;
  stream->Write(markup.data(), static_cast<ULONG>(markup.size()), &written);
  LARGE_INTEGER start;
  start.QuadPart = 0;
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  CXDVariant source(stream.Get());
  VARIANT_BOOL loaded = VARIANT_FALSE;
  EXPECT_EQ(S_OK, document->load(source.Get(), &loaded)) << markup;
  if (loaded != VARIANT_TRUE)
    return CXDComPtr<IXMLDOMDocument2>();
  return document;
}

std::string Ticket(const std::string& body) {
  return std::string("<psf:PrintTicket xmlns:psf=\"") + kPsf + "\" xmlns:psk=\"" + kPsk +
         "\" xmlns:xsi=\"" + kXsi + "\" xmlns:xsd=\"" + kXsd + "\" xmlns:zodm=\"" + kZodm +
         "\" xmlns:zo=\"" + kZo + "\" version=\"1\">" + body + "</psf:PrintTicket>";
}

std::string Utf8(const WCHAR* text) {
  if (text == nullptr)
    return "<null>";
  const int length = static_cast<int>(WideLength(text));
  if (length == 0)
    return std::string();
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, &utf8[0], bytes, nullptr, nullptr);
  return utf8;
}

std::u16string Utf16(const std::string& utf8) {
  if (utf8.empty())
    return std::u16string();
  const int length = static_cast<int>(utf8.size());
  const int count = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  std::u16string wide(static_cast<size_t>(count), u'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, &wide[0], count);
  return wide;
}

std::string XmlOf(IXMLDOMNode* node) {
  CXDBstr xml;
  if (node == nullptr || FAILED(node->get_xml(xml.Put())))
    return "<error>";
  return Utf8(xml.Text());
}

std::string RootAttributeNames(IXMLDOMDocument2* document) {
  CXDComPtr<IXMLDOMElement> root;
  CXDComPtr<IXMLDOMNamedNodeMap> attributes;
  if (document->get_documentElement(root.Put()) != S_OK ||
      root->get_attributes(attributes.Put()) != S_OK) {
    return "<error>";
  }
  std::string names;
  CXDComPtr<IXMLDOMNode> attribute;
  while (attributes->nextNode(attribute.Put()) == S_OK) {
    CXDBstr name;
    attribute->get_nodeName(name.Put());
    if (!names.empty())
      names += ' ';
    names += Utf8(name.Text());
  }
  return names;
}

}  // namespace print_schema_test
