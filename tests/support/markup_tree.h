// Markup read back for assertions: a document parsed by libxml2 itself (not by the
// platform's stand-ins that the filters use) into a plain tree of elements with their
// qualified names and their attributes in document order, namespace declarations
// included (as "xmlns" and "xmlns:p" attributes, first, in their order). Character data
// is not kept. No DTD, entity or network access.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace xps_test {

struct MarkupElement {
  std::string name;
  // The element's namespace URI; empty for none, and for a prefix that no declaration
  // binds.
  std::string namespaceUri;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<MarkupElement> children;

  // The value of the attribute of that qualified name; null when there is none.
  const std::string* Attribute(const std::string& attributeName) const;
};

// Parses UTF-8 markup into *root; false (and a reason in *error when given) when it is
// not well-formed.
bool ParseMarkupTree(const std::string& xml, MarkupElement* root, std::string* error = nullptr);

// Every element of the tree in document order, the root first.
std::vector<const MarkupElement*> ElementsInOrder(const MarkupElement& root);

}  // namespace xps_test
