// The live list of a node's children: every call looks at the tree as it is now.
#pragma once

#include <memory>

#include "xps/platform/com/com_object_base.h"
#include "xps/platform/msxml/dom_interfaces.h"
#include "xps/platform/msxml/dom_item.h"
#include "xps/platform/msxml/dom_tree_hold.h"

class DomTree;

class DomChildList final : public ComObjectBase<IXMLDOMNodeList> {
 public:
  // parent null: a node that cannot have children, an empty list.
  static HRESULT Create(const std::shared_ptr<DomTree>& tree,
                        xmlNodePtr parent,
                        IXMLDOMNodeList** list);

  HRESULT get_item(LONG index, IXMLDOMNode** listItem) override;
  HRESULT get_length(LONG* listLength) override;
  HRESULT nextNode(IXMLDOMNode** nextItem) override;
  HRESULT reset() override;

 private:
  DomChildList(const std::shared_ptr<DomTree>& tree, xmlNodePtr parent)
      : hold_(tree), parent_(parent) {}
  xmlNodePtr At(LONG index) const;

  // Keeps the document alive while the list lives.
  const DomTreeHold hold_;
  const xmlNodePtr parent_;
  LONG cursor_ = 0;
};
