// The nodes an XPath selection found, as they were when it ran.
#pragma once

#include <memory>
#include <vector>

#include "xps/platform/com/com_object_base.h"
#include "xps/platform/msxml/dom_interfaces.h"
#include "xps/platform/msxml/dom_item.h"
#include "xps/platform/msxml/dom_tree_hold.h"

class DomTree;

class DomSelectionList final : public ComObjectBase<IXMLDOMNodeList> {
 public:
  static HRESULT Create(const std::shared_ptr<DomTree>& tree,
                        std::vector<DomItem> items,
                        IXMLDOMNodeList** list);

  HRESULT get_item(LONG index, IXMLDOMNode** listItem) override;
  HRESULT get_length(LONG* listLength) override;
  HRESULT nextNode(IXMLDOMNode** nextItem) override;
  HRESULT reset() override;

 private:
  DomSelectionList(const std::shared_ptr<DomTree>& tree, std::vector<DomItem> items)
      : hold_(tree), items_(std::move(items)) {}

  // Keeps the document alive while the list lives.
  const DomTreeHold hold_;
  const std::vector<DomItem> items_;
  size_t cursor_ = 0;
};
