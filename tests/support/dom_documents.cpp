#include "tests/support/dom_documents.h"

#include "xps/platform/com/create_instance.h"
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

}  // namespace xps_test
