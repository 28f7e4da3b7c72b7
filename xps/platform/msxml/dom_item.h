// What a DOM wrapper stands for: a node of a libxml2 tree, or a namespace declaration,
// which the DOM presents as an attribute of its element.
#pragma once

#include <libxml/tree.h>

#include <cstdint>

struct DomItem {
  // The node; for a declaration, the element that declares it (null while detached).
  // Attributes are xmlAttr records, which share the node header.
  xmlNodePtr node = nullptr;
  // Set for a declaration only.
  xmlNsPtr declaration = nullptr;

  bool IsDeclaration() const { return declaration != nullptr; }
  bool IsElement() const { return declaration == nullptr && node->type == XML_ELEMENT_NODE; }
  bool IsAttribute() const { return declaration == nullptr && node->type == XML_ATTRIBUTE_NODE; }
  bool IsDocument() const { return declaration == nullptr && node->type == XML_DOCUMENT_NODE; }
  xmlAttrPtr attribute() const { return reinterpret_cast<xmlAttrPtr>(node); }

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
// attribute added later. Bit 0 of a declaration marks one the DOM added itself for a
// created node (an implicit declaration), which is written out but not listed.
namespace dom_order {

inline uintptr_t Of(const void* record_private) {
  return reinterpret_cast<uintptr_t>(record_private) >> 1;
}
inline uintptr_t OfAttribute(xmlAttrPtr attribute) {
  return Of(attribute->_private);
}
inline uintptr_t OfDeclaration(xmlNsPtr declaration) {
  return Of(declaration->_private);
}
inline bool IsImplicit(xmlNsPtr declaration) {
  return (reinterpret_cast<uintptr_t>(declaration->_private) & 1) != 0;
}
inline void SetAttribute(xmlAttrPtr attribute, uintptr_t order) {
  attribute->_private = reinterpret_cast<void*>(order << 1);
}
inline void SetDeclaration(xmlNsPtr declaration, uintptr_t order, bool implicit) {
  declaration->_private = reinterpret_cast<void*>((order << 1) | (implicit ? 1 : 0));
}

}  // namespace dom_order
