// Text, CDATA sections, comments and processing instructions, and a document node whose
// document object is gone.
#pragma once

#include "xps/platform/msxml/dom_node.h"

class DomPlainNode final : public DomNode<IXMLDOMNode> {
 public:
  static HRESULT Create(const std::shared_ptr<DomTree>& tree,
                        const DomItem& item,
                        IXMLDOMNode** node);

 private:
  DomPlainNode(const std::shared_ptr<DomTree>& tree, const DomItem& item) : DomNode(tree, item) {}
  ~DomPlainNode() override = default;
};
