/*
 * Moves tickets between plain text and the COM objects the merge works on, and reads results back
 * as strings. RunMerge puts two texts into memory streams, merges them and drains the result
 * stream, while the select and attribute readers query a DOM, parsing the text first when given
 * text. Missing nodes and failed queries come back as marker strings such as "-" or "#error", so a
 * test comparing strings shows them in its failure output.
 */
#include "tests/filter/printticket/ticket_merge_fixture.h"

#include <vector>

#include "xps/filter/printticket/ticket_merge.h"
#include "xps/platform/com/hglobal_stream.h"

namespace xps_test {

std::string Narrow(const WCHAR* text) {
  if (text == nullptr)
    return {};
  size_t length = 0;
  // Counts UTF-16 units, not characters, so a surrogate pair adds two.
  while (text[length] != 0)
    ++length;
  return Utf8Of(text, length);
}

ComRef<IStream> StreamOf(const std::string& text) {
  ComRef<IStream> stream;
  // A null handle lets the stream allocate its own memory, and TRUE frees that memory with the
  // last reference.
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.Put())))
    return {};
  ULONG written = 0;
  stream->Write(text.data(), static_cast<ULONG>(text.size()), &written);
  return stream;
}

std::string StreamText(IStream* stream) {
  LARGE_INTEGER start;
  start.QuadPart = 0;
  // A stream just written stands at its end, where a read would give nothing.
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  std::string text;
  char buffer[4096];
  ULONG got = 0;
  // Read also succeeds at the end of the stream, so the zero count is what ends the loop.
  while (SUCCEEDED(stream->Read(buffer, sizeof(buffer), &got)) && got > 0)
    text.append(buffer, got);
  return text;
}

namespace {

void SetProperty(IXMLDOMDocument2* document, const char16_t* name, const std::u16string& value) {
  BSTR nameText = SysAllocString(name);
  VARIANT variant;
  VariantInit(&variant);
  variant.vt = VT_BSTR;
  // The variant owns this string and VariantClear frees it; the property name is freed separately.
  variant.bstrVal = SysAllocString(value.c_str());
  document->setProperty(nameText, variant);
  VariantClear(&variant);
  SysFreeString(nameText);
}

}  // namespace

std::string SelectTexts(IXMLDOMDocument2* document, const std::string& xpath) {
  if (document == nullptr)
    return "#no document";
  // These settings stay on the document after the call and replace the selection namespaces it
  // had.
  SetProperty(document, u"SelectionLanguage", u"XPath");
  SetProperty(document, u"SelectionNamespaces",
              Utf16Of(std::string("xmlns:psf='") + kPsfUri + "' xmlns:psk='" + kPskUri +
                      "' xmlns:xsi='" + kXsiUri + "' xmlns:xsd='" + kXsdUri + "' xmlns:zodm='" +
                      kZodmUri + "' xmlns:zo='" + kZoUri + "'"));
  BSTR query = SysAllocString(Utf16Of(xpath).c_str());
  ComRef<IXMLDOMNodeList> nodes;
  const HRESULT hr = document->selectNodes(query, nodes.Put());
  SysFreeString(query);
  if (FAILED(hr) || !nodes)
    return "#error";
  LONG count = 0;
  nodes->get_length(&count);
  std::string texts;
  for (LONG i = 0; i < count; ++i) {
    ComRef<IXMLDOMNode> node;
    nodes->get_item(i, node.Put());
    BSTR text = nullptr;
    node->get_text(&text);
    // Empty texts keep their place: texts "" and "a" give "|a". A single empty text and no node at
    // all both give "".
    if (i > 0)
      texts += "|";
    texts += Narrow(text);
    SysFreeString(text);
  }
  return texts;
}

std::string SelectTexts(const std::string& xml, const std::string& xpath) {
  return SelectTexts(LoadDocumentXml(xml), xpath);
}

std::string ElementAttribute(IXMLDOMNode* node, const std::string& name) {
  if (node == nullptr)
    return "-";
  ComRef<IXMLDOMElement> element;
  if (FAILED(node->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(element.Put()))))
    return "#not an element";
  BSTR attribute = SysAllocString(Utf16Of(name).c_str());
  VARIANT value;
  VariantInit(&value);
  const HRESULT hr = element->getAttribute(attribute, &value);
  SysFreeString(attribute);
  // A missing attribute gives S_FALSE, which SUCCEEDED would let through, hence the exact test. An
  // attribute that is present but empty gives "", not "-".
  std::string text = hr == S_OK && value.vt == VT_BSTR ? Narrow(value.bstrVal) : "-";
  VariantClear(&value);
  return text;
}

std::string RootAttribute(IXMLDOMDocument2* document, const std::string& name) {
  if (document == nullptr)
    return "#no document";
  ComRef<IXMLDOMElement> root;
  if (FAILED(document->get_documentElement(root.Put())) || !root)
    return "#no root";
  return ElementAttribute(root.get(), name);
}

std::string RootAttribute(const std::string& xml, const std::string& name) {
  return RootAttribute(LoadDocumentXml(xml), name);
}

MergeOutcome RunMerge(const std::string& base, const std::string& delta, TicketLevel scope) {
  MergeOutcome outcome;
  ComRef<IStream> baseStream = StreamOf(base);
  ComRef<IStream> deltaStream = StreamOf(delta);
  ComRef<IStream> result;
  CreateStreamOnHGlobal(nullptr, TRUE, result.Put());
  BSTR error = nullptr;
  outcome.result = MergeAndValidateTicket(baseStream, deltaStream, scope, result, &error);
  // Read even after a failed merge, so tests can check that nothing was written.
  outcome.xml = StreamText(result);
  outcome.error = Narrow(error);
  SysFreeString(error);
  return outcome;
}

std::string TicketWith(const std::string& declarations,
                       const std::string& features,
                       const std::string& root) {
  return "<" + root + " " + declarations + " version=\"1\">" + features + "</" + root + ">";
}

}  // namespace xps_test
