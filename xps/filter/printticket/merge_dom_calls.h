// Small DOM calls shared by the ticket merge: element access and attribute text.
#pragma once

#include <utility>
#include <vector>

#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/platform/msxml/dom_interfaces.h"

// The element interface of node; E_NOINTERFACE (or the query's failure) for other nodes.
HRESULT QueryElement(IXMLDOMNode* node, CXDComPtr<IXMLDOMElement>* element);

// The element's "name" attribute; null when it has none.
HRESULT GetNameAttribute(IXMLDOMNode* node, CXDBstr* name);

// setAttribute with value as a string.
HRESULT SetAttributeText(IXMLDOMElement* element, const WCHAR* name, const WCHAR* value);

// The node's attributes as they are now: the walks change attributes while they visit them.
struct CXDAttributeSnapshot {
  CXDBstr qualifiedName;
  CXDBstr localName;
  CXDBstr value;
};
HRESULT SnapshotAttributes(IXMLDOMNode* node, std::vector<CXDAttributeSnapshot>* attributes);

// Calls visit with each child node of node, in document order, while visit answers true.
// Walks from sibling to sibling: each step costs the same however many children there are.
template <class Visit>
HRESULT ForEachChild(IXMLDOMNode* node, Visit visit) {
  if (node == nullptr)
    return E_POINTER;
  CXDComPtr<IXMLDOMNode> child;
  RETURN_IF_FAILED(node->get_firstChild(child.Put()));
  while (child && visit(child.Get())) {
    CXDComPtr<IXMLDOMNode> next;
    RETURN_IF_FAILED(child->get_nextSibling(next.Put()));
    child = std::move(next);
  }
  return S_OK;
}
