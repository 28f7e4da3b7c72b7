// What a DOM node object stands for: a node of a libxml2 tree, or a namespace
// declaration, which the DOM presents as an attribute of its element.
#pragma once

#include <libxml/tree.h>

#include <cstdint>

struct DomItem {
  // The node; for a declaration, the element that declares it (or last declared it, or
  // null, while it is detached). Attributes are xmlAttr records, which share the node
  // header.
  xmlNodePtr node = nullptr;
  // Set for a declaration only.
  xmlNsPtr declaration = nullptr;

  bool IsDeclaration() const { return declaration != nullptr; }
  bool IsElement() const { return declaration == nullptr && node->type == XML_ELEMENT_NODE; }
  bool IsAttribute() const { return declaration == nullptr && node->type == XML_ATTRIBUTE_NODE; }
  bool IsDocument() const { return declaration == nullptr && node->type == XML_DOCUMENT_NODE; }
  xmlAttrPtr attribute() const { return reinterpret_cast<xmlAttrPtr>(node); }
  // What identifies the item while the tree lives (DomTree::FindObject).
  const void* key() const {
    return declaration != nullptr ? static_cast<const void*>(declaration)
                                  : static_cast<const void*>(node);
  }

  static DomItem ForNode(xmlNodePtr node) { return DomItem{node, nullptr}; }
  static DomItem ForAttribute(xmlAttrPtr attribute) {
    return DomItem{reinterpret_cast<xmlNodePtr>(attribute), nullptr};
  }
  static DomItem ForDeclaration(xmlNodePtr element, xmlNsPtr declaration) {
    return DomItem{element, declaration};
  }
};

// libxml2 keeps an element's declarations and its attributes in two lists; the DOM shows
// them as one list in document order. Each declaration and attribute therefore carries
// its position in _private: a number that grows in document order and with every
// attribute added later.
namespace dom_order {

inline uintptr_t Of(const void* record_private) {
  return reinterpret_cast<uintptr_t>(record_private);
}
inline uintptr_t OfAttribute(xmlAttrPtr attribute) {
  return Of(attribute->_private);
}
inline uintptr_t OfDeclaration(xmlNsPtr declaration) {
  return Of(declaration->_private);
}
inline void SetAttribute(xmlAttrPtr attribute, uintptr_t order) {
  attribute->_private = reinterpret_cast<void*>(order);
}
inline void SetDeclaration(xmlNsPtr declaration, uintptr_t order) {
  declaration->_private = reinterpret_cast<void*>(order);
}

}  // namespace dom_order
