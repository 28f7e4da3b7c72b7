/*
 * Maps a tree item to its COM object, looking first to the document object, then to the tree's
 * table of live objects, and creating one only when both have no answer. Each successful path
 * hands the caller a counted reference.
 */
#include "xps/platform/msxml/dom_wrap.h"

#include "xps/platform/msxml/dom_attribute.h"
#include "xps/platform/msxml/dom_element.h"
#include "xps/platform/msxml/dom_node_access.h"
#include "xps/platform/msxml/dom_plain_node.h"
#include "xps/platform/msxml/dom_tree.h"

HRESULT WrapItem(const std::shared_ptr<DomTree>& tree, const DomItem& item, IXMLDOMNode** node) {
  if (node == nullptr)
    return E_POINTER;
  *node = nullptr;
  if (item.IsDocument() && tree->shown())
    return tree->owner()->QueryInterface(IID_IXMLDOMNode, reinterpret_cast<void**>(node));
  if (IXMLDOMNode* existing = tree->FindObject(item.key())) {
    // A declaration's object learns which element holds the declaration now.
    if (item.IsDeclaration())
      AccessOf(existing)->set_item(item);
    // The table holds plain pointers without a reference, so the caller's is added here.
    existing->AddRef();
    *node = existing;
    return S_OK;
  }
  if (item.IsDeclaration() || item.IsAttribute())
    return DomAttribute::Create(tree, item, node);
  if (item.IsElement())
    return DomElement::Create(tree, item, node);
  return DomPlainNode::Create(tree, item, node);
}

HRESULT WrapItemAt(const std::shared_ptr<DomTree>& tree,
                   const std::vector<DomItem>& items,
                   LONG index,
                   IXMLDOMNode** node) {
  if (node == nullptr)
    return E_POINTER;
  *node = nullptr;
  // S_FALSE passes a SUCCEEDED test, so callers must also check for a null node.
  if (index < 0 || static_cast<size_t>(index) >= items.size())
    return S_FALSE;
  return WrapItem(tree, items[static_cast<size_t>(index)], node);
}
