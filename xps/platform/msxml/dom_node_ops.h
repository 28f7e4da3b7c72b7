// The IXMLDOMNode operations, shared by every kind of node object.
#pragma once

#include <memory>
#include <vector>

#include "xps/platform/msxml/dom_interfaces.h"
#include "xps/platform/msxml/dom_item.h"

// Declares the node operations once, over a pair of a shared tree and one item in it, so that
// different kinds of node object can answer with the same code. An instance stays on the item it
// was built for, since both members are const. Its shared pointer keeps the tree object alive for
// as long as the instance exists.
class DomTree;

class DomNodeOps {
 public:
  DomNodeOps(std::shared_ptr<DomTree> tree, const DomItem& item)
      : tree_(std::move(tree)), item_(item) {}

  HRESULT NodeName(BSTR* name) const;
  HRESULT NodeValue(VARIANT* value) const;
  HRESULT NodeType(DOMNodeType* type) const;
  HRESULT ParentNode(IXMLDOMNode** parent) const;
  HRESULT ChildNodes(IXMLDOMNodeList** children) const;
  HRESULT FirstChild(IXMLDOMNode** child) const;
  HRESULT NextSibling(IXMLDOMNode** sibling) const;
  HRESULT Attributes(IXMLDOMNamedNodeMap** attributes) const;
  HRESULT InsertBefore(IXMLDOMNode* new_child,
                       const VARIANT& reference,
                       IXMLDOMNode** out_new_child) const;
  HRESULT RemoveChild(IXMLDOMNode* child, IXMLDOMNode** old_child) const;
  HRESULT HasChildNodes(VARIANT_BOOL* has_child) const;
  HRESULT OwnerDocument(IXMLDOMDocument** document) const;
  HRESULT CloneNode(VARIANT_BOOL deep, IXMLDOMNode** clone) const;
  HRESULT Text(BSTR* text) const;
  HRESULT PutText(BSTR text) const;
  HRESULT NodeTypedValue(VARIANT* value) const;
  HRESULT Xml(BSTR* xml) const;
  HRESULT SelectNodes(BSTR query, IXMLDOMNodeList** list) const;
  HRESULT SelectSingleNode(BSTR query, IXMLDOMNode** node) const;
  HRESULT NamespaceUri(BSTR* uri) const;
  HRESULT Prefix(BSTR* prefix) const;
  HRESULT BaseName(BSTR* name) const;

 private:
  bool IsContainer() const;
  // The items an XPath query selects from this node, in document order.
  HRESULT Select(BSTR query, std::vector<DomItem>* items) const;
  std::string TextValue() const;

  // Const fixes the pointer, not the tree behind it, so operations such as InsertBefore,
  // RemoveChild and PutText can be const and still have a mutable DomTree to work on.
  const std::shared_ptr<DomTree> tree_;
  const DomItem item_;
};
