/*
 * Creates the node object for one item, turning a failed allocation into E_OUTOFMEMORY.
 */
#include "xps/platform/msxml/dom_plain_node.h"

#include <new>

HRESULT DomPlainNode::Create(const std::shared_ptr<DomTree>& tree,
                             const DomItem& item,
                             IXMLDOMNode** node) {
  *node = new (std::nothrow) DomPlainNode(tree, item);
  return *node == nullptr ? E_OUTOFMEMORY : S_OK;
}
