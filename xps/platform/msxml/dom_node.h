// The IXMLDOMNode part of every node object; Interface is the object's own interface
// (IXMLDOMNode or one derived from it). A node has one object while that object lives
// (see WrapItem), so it answers with one identity, and the object keeps the document
// object alive.
#pragma once

#include <memory>

#include "xps/platform/com/com_object_base.h"
#include "xps/platform/msxml/dom_interfaces.h"
#include "xps/platform/msxml/dom_node_access.h"
#include "xps/platform/msxml/dom_node_ops.h"
#include "xps/platform/msxml/dom_tree.h"
#include "xps/platform/msxml/dom_tree_hold.h"

// Gives each node object its IXMLDOMNode methods by passing every call to a short-lived
// DomNodeOps, built from the tree and the item the object holds. The object itself keeps only that
// hold, the item and whether it is registered. Objects made from a shared tree register under the
// item's key on construction and unregister on destruction, while the document object does
// neither. A derived class supplies the remaining methods of its Interface and can use Ops, hold_
// and item_ for them.
template <class Interface>
class DomNode : public ComObjectBase<Interface>, public DomNodeAccess {
 public:
  // DomNodeAccess
  const std::shared_ptr<DomTree>& tree() const override { return hold_.tree(); }
  DomItem item() const override { return item_; }
  // The destructor unregisters with the key of the item held at that time, so a replacement item
  // must have the same key as the one the object was registered under.
  void set_item(const DomItem& item) override { item_ = item; }

  // IXMLDOMNode
  HRESULT get_nodeName(BSTR* name) override { return Ops().NodeName(name); }
  HRESULT get_nodeValue(VARIANT* value) override { return Ops().NodeValue(value); }
  HRESULT get_nodeType(DOMNodeType* type) override { return Ops().NodeType(type); }
  HRESULT get_parentNode(IXMLDOMNode** parent) override { return Ops().ParentNode(parent); }
  HRESULT get_childNodes(IXMLDOMNodeList** children) override { return Ops().ChildNodes(children); }
  HRESULT get_firstChild(IXMLDOMNode** child) override { return Ops().FirstChild(child); }
  HRESULT get_nextSibling(IXMLDOMNode** sibling) override { return Ops().NextSibling(sibling); }
  HRESULT get_attributes(IXMLDOMNamedNodeMap** attributes) override {
    return Ops().Attributes(attributes);
  }
  HRESULT insertBefore(IXMLDOMNode* newChild,
                       VARIANT refChild,
                       IXMLDOMNode** outNewChild) override {
    return Ops().InsertBefore(newChild, refChild, outNewChild);
  }
  HRESULT removeChild(IXMLDOMNode* childNode, IXMLDOMNode** oldChild) override {
    return Ops().RemoveChild(childNode, oldChild);
  }
  HRESULT appendChild(IXMLDOMNode* newChild, IXMLDOMNode** outNewChild) override {
    VARIANT end;
    // An initialised VARIANT is VT_EMPTY, which InsertBefore takes as no reference child, so the
    // new child goes last.
    VariantInit(&end);
    return Ops().InsertBefore(newChild, end, outNewChild);
  }
  HRESULT hasChildNodes(VARIANT_BOOL* hasChild) override { return Ops().HasChildNodes(hasChild); }
  HRESULT get_ownerDocument(IXMLDOMDocument** document) override {
    return Ops().OwnerDocument(document);
  }
  HRESULT cloneNode(VARIANT_BOOL deep, IXMLDOMNode** cloneRoot) override {
    return Ops().CloneNode(deep, cloneRoot);
  }
  HRESULT get_text(BSTR* text) override { return Ops().Text(text); }
  HRESULT put_text(BSTR text) override { return Ops().PutText(text); }
  HRESULT get_nodeTypedValue(VARIANT* typedValue) override {
    return Ops().NodeTypedValue(typedValue);
  }
  HRESULT get_xml(BSTR* xmlString) override { return Ops().Xml(xmlString); }
  HRESULT selectNodes(BSTR queryString, IXMLDOMNodeList** resultList) override {
    return Ops().SelectNodes(queryString, resultList);
  }
  HRESULT selectSingleNode(BSTR queryString, IXMLDOMNode** resultNode) override {
    return Ops().SelectSingleNode(queryString, resultNode);
  }
  HRESULT get_namespaceURI(BSTR* namespaceURI) override { return Ops().NamespaceUri(namespaceURI); }
  HRESULT get_prefix(BSTR* prefix) override { return Ops().Prefix(prefix); }
  HRESULT get_baseName(BSTR* name) override { return Ops().BaseName(name); }

 protected:
  // The object of item: registered with the tree as its one object.
  DomNode(const std::shared_ptr<DomTree>& tree, const DomItem& item)
      : hold_(tree), item_(item), registered_(true) {
    // The pointer is stored as Interface*, and no reference is added here. The entry has to go
    // before the object's memory does, which the destructor sees to.
    tree->AddObject(item_.key(), static_cast<Interface*>(this));
  }
  // The document object itself, which shows the tree it holds.
  DomNode(DomTreeHold hold, const DomItem& item)
      : hold_(std::move(hold)), item_(item), registered_(false) {}
  // The members are still alive in this body, so the tree can be reached through hold_ even if
  // this object is the last to hold it. The document object was never added and must not remove an
  // entry.
  ~DomNode() override {
    if (registered_)
      hold_.tree()->RemoveObject(item_.key());
  }

  void* Find(REFIID riid) override {
    if (riid == IID_IXMLDOMNode)
      return static_cast<IXMLDOMNode*>(this);
    // When Interface is IXMLDOMNode itself, the test above has already answered. Null means that
    // this class does not know the interface, so a derived class with further interfaces has to
    // test for them itself.
    if (riid == IidOf<Interface>())
      return static_cast<Interface*>(this);
    return nullptr;
  }
  // Built afresh for each call, so a change made by set_item is seen by the next call.
  DomNodeOps Ops() const { return DomNodeOps(hold_.tree(), item_); }

  DomTreeHold hold_;
  DomItem item_;

 private:
  const bool registered_;
};
