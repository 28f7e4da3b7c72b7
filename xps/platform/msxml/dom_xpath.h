// XPath 1.0 selection over a tree, with the prefixes of the SelectionNamespaces property.
#pragma once

#include <string>
#include <vector>

#include "xps/platform/com/hresult.h"
#include "xps/platform/msxml/dom_item.h"
#include "xps/platform/msxml/dom_settings.h"

// The nodes the expression selects from context, in document order. E_INVALIDARG for an
// empty expression; E_FAIL for a bad expression, an unbound prefix or a result that is
// not a node set.
HRESULT SelectItems(const DomSettings& settings,
                    const DomItem& context,
                    const std::string& expression,
                    std::vector<DomItem>* items);

// Parses a SelectionNamespaces value: declarations "xmlns:p='uri'" or "xmlns:p=\"uri\""
// separated by white space. E_FAIL for anything else.
HRESULT ParseSelectionNamespaces(const std::string& text,
                                 std::vector<DomSettings::SelectionNamespace>* namespaces);
