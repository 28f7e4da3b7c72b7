// Small DOM calls shared by the ticket merge: element access and attribute text.
#pragma once

#include <vector>

#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/platform/msxml/dom_interfaces.h"

// The element interface of node; E_NOINTERFACE (or the query's failure) for other nodes.
HRESULT QueryElement(IXMLDOMNode* node, CXDComPtr<IXMLDOMElement>* element);

// setAttribute with value as a string.
HRESULT SetAttributeText(IXMLDOMElement* element, const WCHAR* name, const WCHAR* value);

// The node's attributes as they are now: the walks change attributes while they visit them.
struct CXDAttributeSnapshot {
  CXDBstr qualifiedName;
  CXDBstr localName;
  CXDBstr value;
};
HRESULT SnapshotAttributes(IXMLDOMNode* node, std::vector<CXDAttributeSnapshot>* attributes);
