// Helpers for the ticket reader's tests: the prefix sets every reader test runs under,
// and a view of what a written ticket holds, read from a fresh parse of its markup with
// plain DOM calls (not through the reader).
#pragma once

#include <string>
#include <vector>

#include "tests/support/com_ref.h"
#include "tests/support/ticket_builder.h"
#include "xps/platform/msxml/dom_interfaces.h"

namespace ticket_reader_test {

using xps_test::ComRef;
using xps_test::TicketBuilder;
using xps_test::TicketNs;
using xps_test::TicketPrefixes;

constexpr HRESULT kNotFound = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);

struct PrefixVariant {
  const char* name;
  TicketPrefixes prefixes;
};
// The usual prefixes; "p", "k", "dm", "o" for the framework, keywords and the private
// namespaces; the usual names with zodm and zo left undeclared.
std::vector<PrefixVariant> PrefixVariants();

// A written ticket as it reads back from its markup. XPaths name framework elements
// with "f:", whatever the ticket's own prefix.
class TicketView {
 public:
  explicit TicketView(IXMLDOMDocument2* ticket);

  const std::string& Xml() const { return xml_; }
  std::vector<ComRef<IXMLDOMNode>> Select(const std::string& xpath) const;
  // The name attribute of every Option of a Feature of that qualified name, in order.
  std::vector<std::string> OptionsOf(const std::string& feature) const;
  // The Value text of every ScoredProperty of that qualified name below the Feature;
  // a ParameterRef reads as "ref:" and the name it refers to.
  std::vector<std::string> ScoredOf(const std::string& feature, const std::string& scored) const;
  // The Value text of every ParameterInit of that qualified name, in order.
  std::vector<std::string> ParameterInitsOf(const std::string& name) const;

 private:
  std::string xml_;
  ComRef<IXMLDOMDocument2> document_;
};

// The text of an attribute of an element node; "<none>" without one.
std::string AttributeOf(IXMLDOMNode* node, const char* name);
// The text of a node.
std::string TextOf(IXMLDOMNode* node);
// UTF-8 of a wide text; "<null>" for null.
std::string Utf8(const WCHAR* text);

}  // namespace ticket_reader_test
