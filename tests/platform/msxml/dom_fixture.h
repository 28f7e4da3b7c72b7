// Helpers for the DOM tests: documents made through CoCreateInstance, loaded from
// memory streams, and strings converted for comparison.
#pragma once

#include <string>

#include "tests/support/com_ref.h"
#include "xps/platform/msxml/dom_interfaces.h"

namespace dom_test {

using xps_test::ComRef;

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

std::string Utf8(BSTR text);

// A new DOMDocument60.
ComRef<IXMLDOMDocument2> NewDocument();
// Loads markup bytes through an IStream holding them.
HRESULT LoadBytes(IXMLDOMDocument2* document, const std::string& bytes, VARIANT_BOOL* loaded);
// A document with markup loaded; the test fails when it does not load.
ComRef<IXMLDOMDocument2> Parse(const std::string& markup, bool preserve_white_space = false);
// Sets SelectionNamespaces.
void SelectNamespaces(IXMLDOMDocument2* document, const std::string& declarations);

// Property reads as UTF-8; "<error>" when the call fails.
std::string XmlOf(IXMLDOMNode* node);
std::string TextOf(IXMLDOMNode* node);
std::string NameOf(IXMLDOMNode* node);
std::string NamespaceOf(IXMLDOMNode* node);
// getAttribute; "<absent>" when the element has no such attribute.
std::string AttributeOf(IXMLDOMNode* element, const std::string& name);
// The attributes' qualified names in order, separated by blanks.
std::string AttributeNames(IXMLDOMNode* element);

ComRef<IXMLDOMNode> Select(IXMLDOMNode* context, const std::string& xpath);
ComRef<IXMLDOMElement> Root(IXMLDOMDocument2* document);
// createNode of an element or attribute.
ComRef<IXMLDOMNode> CreateNode(IXMLDOMDocument2* document,
                               DOMNodeType type,
                               const std::string& name,
                               const std::string& uri);
HRESULT Append(IXMLDOMNode* parent, IXMLDOMNode* child);

// The Print Schema framework namespace, for markup in tests.
inline constexpr char kPsf[] =
    "http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework";
inline constexpr char kXsi[] = "http://www.w3.org/2001/XMLSchema-instance";

}  // namespace dom_test
