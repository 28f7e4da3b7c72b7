// An element.
#pragma once

#include "xps/platform/msxml/dom_node.h"

// Adds attribute access by name or by node object to the common node behaviour, working on the
// element held in the inherited item.
class DomElement final : public DomNode<IXMLDOMElement> {
 public:
  static HRESULT Create(const std::shared_ptr<DomTree>& tree,
                        const DomItem& item,
                        IXMLDOMNode** node);

  HRESULT get_tagName(BSTR* tagName) override;
  HRESULT getAttribute(BSTR name, VARIANT* value) override;
  HRESULT setAttribute(BSTR name, VARIANT value) override;
  HRESULT removeAttribute(BSTR name) override;
  HRESULT getAttributeNode(BSTR name, IXMLDOMAttribute** attributeNode) override;
  HRESULT setAttributeNode(IXMLDOMAttribute* domAttribute,
                           IXMLDOMAttribute** attributeNode) override;

 private:
  // Private, so that elements are made through Create, which reports a failed allocation as
  // E_OUTOFMEMORY.
  DomElement(const std::shared_ptr<DomTree>& tree, const DomItem& item) : DomNode(tree, item) {}
  ~DomElement() override = default;
};
