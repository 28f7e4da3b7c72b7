// The document properties that every node of a document reads.
#pragma once

#include <string>
#include <vector>

struct DomSettings {
  struct SelectionNamespace {
    std::string prefix;
    std::string uri;
  };

  // Off: whitespace-only text is dropped at load and text is trimmed.
  bool preserve_white_space = false;
  // The prefixes XPath expressions may use, from the "SelectionNamespaces" property.
  std::vector<SelectionNamespace> selection_namespaces;
  // The property text as it was set, for getProperty.
  std::string selection_namespaces_text;
};
