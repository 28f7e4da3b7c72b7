// The kind of a Print Schema element, told by its local name.
#pragma once

#include "xps/platform/msxml/dom_interfaces.h"

enum PrintSchemaNodeKind : int {
  kNodeOther = 0,  // other elements, text, comments, the root
  kNodeFeature = 1,
  kNodeParameterInit = 2,
  kNodeProperty = 3,
  kNodeOption = 4,
  kNodeValue = 5,
  kNodeScoredProperty = 6,
  kNodeParameterRef = 7,
};

// The kind of node. Only elements have a kind other than kNodeOther; the local name is
// compared exactly and the element's namespace is not examined.
HRESULT GetPrintSchemaNodeKind(IXMLDOMNode* node, PrintSchemaNodeKind* kind);

// The local name of the elements of a kind; null for kNodeOther.
const WCHAR* PrintSchemaElementName(PrintSchemaNodeKind kind);
