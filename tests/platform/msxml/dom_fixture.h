// Helpers for the DOM tests: documents parsed from markup (see tests/support/dom_documents.h
// for making and loading them), and property reads converted for comparison.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/com_ref.h"
#include "tests/support/dom_documents.h"
#include "tests/support/ticket_xml.h"
#include "xps/platform/msxml/dom_interfaces.h"

namespace dom_test {

using xps_test::AttributeNames;
using xps_test::ComRef;
using xps_test::kPsfUri;
using xps_test::kXsiUri;
using xps_test::LoadBytes;
using xps_test::NewDocument;
using xps_test::XmlOf;

// Owns one BSTR.
class Bstr {
 public:
  Bstr() = default;
  explicit Bstr(const std::string& utf8);
  ~Bstr();
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;

  operator BSTR() const { return text_; }  // NOLINT: passes as the raw BSTR
  BSTR* Put();

 private:
  BSTR text_ = nullptr;
};

// A VT_BSTR VARIANT over its own copy of a UTF-8 text; passes as the VARIANT that the
// DOM's setters take.
class TextVariant {
 public:
  explicit TextVariant(const std::string& utf8);
  TextVariant(const TextVariant&) = delete;
  TextVariant& operator=(const TextVariant&) = delete;

  operator VARIANT() const { return value_; }  // NOLINT: passes as the VARIANT, borrowed

 private:
  Bstr text_;
  VARIANT value_;
};

std::string Utf8(BSTR text);

// A document with markup loaded; the test fails when it does not load.
ComRef<IXMLDOMDocument2> Parse(const std::string& markup, bool preserve_white_space = false);
// Sets SelectionNamespaces.
void SelectNamespaces(IXMLDOMDocument2* document, const std::string& declarations);

// Property reads as UTF-8; "<error>" when the call fails.
std::string TextOf(IXMLDOMNode* node);
std::string NameOf(IXMLDOMNode* node);
std::string NamespaceOf(IXMLDOMNode* node);
// getAttribute; "<absent>" when the element has no such attribute.
std::string AttributeOf(IXMLDOMNode* element, const std::string& name);

// What parseError says of the document's last load.
struct ParseErrorReport {
  LONG code = 0;
  LONG line = 0;
  std::string reason;
};
ParseErrorReport ParseErrorOf(IXMLDOMDocument2* document);

ComRef<IXMLDOMNode> Select(IXMLDOMNode* context, const std::string& xpath);
ComRef<IXMLDOMElement> Root(IXMLDOMDocument2* document);
// createNode of an element or attribute.
ComRef<IXMLDOMNode> CreateNode(IXMLDOMDocument2* document,
                               DOMNodeType type,
                               const std::string& name,
                               const std::string& uri);
HRESULT Append(IXMLDOMNode* parent, IXMLDOMNode* child);

// The names, namespaces, attribute values and texts of a node's subtree as one line,
// namespace declarations left out: "<p:a{urn:p} x{}=1>text<b{}/></>". Of a document, its
// element's.
std::string Describe(IXMLDOMNode* node);
// The node's markup loads as a document whose element Describe()s as the node does;
// the failure message names the markup.
testing::AssertionResult ReadsBack(IXMLDOMNode* node);
// The IUnknown identity of a COM object.
IUnknown* IdentityOf(IUnknown* object);

}  // namespace dom_test
