// The live map of an element's attributes, namespace declarations included, in
// document order.
#pragma once

#include <memory>

#include "xps/platform/com/com_object_base.h"
#include "xps/platform/msxml/dom_interfaces.h"
#include "xps/platform/msxml/dom_item.h"
#include "xps/platform/msxml/dom_tree_hold.h"

class DomTree;

class DomAttributeMap final : public ComObjectBase<IXMLDOMNamedNodeMap> {
 public:
  static HRESULT Create(const std::shared_ptr<DomTree>& tree,
                        xmlNodePtr element,
                        IXMLDOMNamedNodeMap** map);

  HRESULT getNamedItem(BSTR name, IXMLDOMNode** namedItem) override;
  HRESULT get_item(LONG index, IXMLDOMNode** listItem) override;
  HRESULT get_length(LONG* listLength) override;
  HRESULT nextNode(IXMLDOMNode** nextItem) override;
  HRESULT reset() override;

 private:
  DomAttributeMap(const std::shared_ptr<DomTree>& tree, xmlNodePtr element)
      : hold_(tree), element_(element) {}

  // Keeps the document alive while the list lives.
  const DomTreeHold hold_;
  const xmlNodePtr element_;
  LONG cursor_ = 0;
};
