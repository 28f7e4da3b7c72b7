#include "tests/filter/printticket/ticket_reader_fixture.h"

#include <gtest/gtest.h>

#include "tests/support/dom_documents.h"
#include "tests/support/ticket_xml.h"
#include "xps/platform/com/variant.h"

namespace ticket_reader_test {

namespace {

// The caller owns the result and must release it with SysFreeString.
BSTR Bstr(const std::string& utf8) {
  const std::u16string text = xps_test::Utf16Of(utf8);
  return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

// Makes an XPath string literal without escaping, so the text must not contain a double quote.
std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

}  // namespace

std::vector<PrefixVariant> PrefixVariants() {
  TicketPrefixes undeclared;
  undeclared.declareZodm = false;
  undeclared.declareZo = false;
  return {
      {"usual", TicketPrefixes::Usual()},
      {"unusual", TicketPrefixes::Unusual()},
      {"private undeclared", undeclared},
  };
}

std::string Utf8(const WCHAR* text) {
  if (text == nullptr)
    return "<null>";
  size_t length = 0;
  while (text[length] != 0)
    ++length;
  return xps_test::Utf8Of(text, length);
}

std::string AttributeOf(IXMLDOMNode* node, const char* name) {
  ComRef<IXMLDOMElement> element = ComRef<IXMLDOMNode>(node).As<IXMLDOMElement>();
  if (!element)
    return "<none>";
  BSTR attribute = Bstr(name);
  VARIANT value;
  VariantInit(&value);
  const HRESULT hr = element->getAttribute(attribute, &value);
  SysFreeString(attribute);
  std::string text = "<none>";
  // A missing attribute is no error in MSXML but a result without a string, so both the code and
  // the variant's type are tested before bstrVal is used.
  if (hr == S_OK && value.vt == VT_BSTR)
    text = Utf8(value.bstrVal);
  VariantClear(&value);
  return text;
}

std::string TextOf(IXMLDOMNode* node) {
  BSTR text = nullptr;
  if (node->get_text(&text) != S_OK)
    return "<error>";
  // A null BSTR counts as an empty string. Without this substitution an empty node would read as
  // "<null>".
  std::string result = Utf8(text != nullptr ? text : u"");
  SysFreeString(text);
  return result;
}

// The member order matters: xml_ is declared before document_ and is therefore filled before it is
// parsed here.
TicketView::TicketView(IXMLDOMDocument2* ticket) : xml_(xps_test::DocumentXml(ticket)) {
  document_ = xps_test::LoadDocumentXml(xml_);
  EXPECT_TRUE(document_) << "the written ticket does not parse:\n" << xml_;
  if (!document_)
    return;
  BSTR language = Bstr("SelectionLanguage");
  BSTR languageValue = Bstr("XPath");
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_BSTR;
  value.bstrVal = languageValue;
  EXPECT_EQ(S_OK, document_->setProperty(language, value));
  BSTR namespaces = Bstr("SelectionNamespaces");
  BSTR declaration = Bstr(std::string("xmlns:f='") + xps_test::kPsfUri + "'");
  // The variant borrows the strings and is pointed from one to the next. The loop below frees
  // them, so calling VariantClear on it as well would free a string twice.
  value.bstrVal = declaration;
  EXPECT_EQ(S_OK, document_->setProperty(namespaces, value));
  for (BSTR text : {language, languageValue, namespaces, declaration})
    SysFreeString(text);
}

std::vector<ComRef<IXMLDOMNode>> TicketView::Select(const std::string& xpath) const {
  std::vector<ComRef<IXMLDOMNode>> nodes;
  // A ticket that did not parse has already been reported by the constructor; the queries then
  // simply find nothing.
  if (!document_)
    return nodes;
  BSTR query = Bstr(xpath);
  ComRef<IXMLDOMNodeList> list;
  EXPECT_EQ(S_OK, document_->selectNodes(query, list.Put())) << xpath;
  SysFreeString(query);
  if (!list)
    return nodes;
  ComRef<IXMLDOMNode> node;
  while (list->nextNode(node.Put()) == S_OK && node)
    nodes.push_back(node);
  return nodes;
}

std::vector<std::string> TicketView::OptionsOf(const std::string& feature) const {
  std::vector<std::string> options;
  for (const auto& option : Select("//f:Feature[@name = " + Quoted(feature) + "]/f:Option"))
    options.push_back(AttributeOf(option, "name"));
  return options;
}

std::vector<std::string> TicketView::ScoredOf(const std::string& feature,
                                              const std::string& scored) const {
  std::vector<std::string> values;
  const std::string xpath = "//f:Feature[@name = " + Quoted(feature) +
                            "]//f:ScoredProperty[@name = " + Quoted(scored) + "]";
  for (const auto& property : Select(xpath)) {
    ComRef<IXMLDOMNode> child;
    if (property->get_firstChild(child.Put()) != S_OK || !child) {
      values.push_back("<empty>");
      continue;
    }
    const std::string name = AttributeOf(child, "name");
    // Tells the two kinds of content apart by the name attribute, which a ParameterRef has and a
    // Value lacks: a Value of 215900 reads as "215900", a reference as "ref:" plus its target.
    values.push_back(name == "<none>" ? TextOf(child) : "ref:" + name);
  }
  return values;
}

std::vector<std::string> TicketView::ParameterInitsOf(const std::string& name) const {
  std::vector<std::string> values;
  for (const auto& init : Select("//f:ParameterInit[@name = " + Quoted(name) + "]"))
    values.push_back(TextOf(init));
  return values;
}

}  // namespace ticket_reader_test
