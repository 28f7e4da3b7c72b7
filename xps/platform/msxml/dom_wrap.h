// Makes the node object for a tree item.
#pragma once

#include <memory>
#include <vector>

#include "xps/platform/msxml/dom_interfaces.h"
#include "xps/platform/msxml/dom_item.h"

class DomTree;

// The node's one object: the one that exists, or a new one. Elements answer
// IXMLDOMElement, attributes and declarations IXMLDOMAttribute; the document node is the
// document object while it shows the tree.
HRESULT WrapItem(const std::shared_ptr<DomTree>& tree, const DomItem& item, IXMLDOMNode** node);

// The node object for items[index]; S_FALSE and null for an index outside the items.
HRESULT WrapItemAt(const std::shared_ptr<DomTree>& tree,
                   const std::vector<DomItem>& items,
                   LONG index,
                   IXMLDOMNode** node);

// Hands the node out as Interface, giving up the caller's reference to it.
template <class Interface>
HRESULT QueryAndRelease(IXMLDOMNode* node, Interface** out) {
  const HRESULT hr = node->QueryInterface(IidOf<Interface>(), reinterpret_cast<void**>(out));
  node->Release();
  return hr;
}

template <class Interface>
HRESULT WrapItemAs(const std::shared_ptr<DomTree>& tree, const DomItem& item, Interface** node) {
  if (node == nullptr)
    return E_POINTER;
  *node = nullptr;
  IXMLDOMNode* wrapped = nullptr;
  RETURN_IF_FAILED(WrapItem(tree, item, &wrapped));
  return QueryAndRelease(wrapped, node);
}
