// An attribute, or a namespace declaration shown as one.
#pragma once

#include "xps/platform/msxml/dom_node.h"

class DomAttribute final : public DomNode<IXMLDOMAttribute> {
 public:
  static HRESULT Create(const std::shared_ptr<DomTree>& tree,
                        const DomItem& item,
                        IXMLDOMNode** node);

  HRESULT get_name(BSTR* attributeName) override;
  HRESULT get_value(VARIANT* attributeValue) override;
  HRESULT put_value(VARIANT attributeValue) override;

 private:
  // Constructor and destructor are private, so an instance can be made only by Create, on the
  // heap, and never as a local variable or a member of another object.
  DomAttribute(const std::shared_ptr<DomTree>& tree, const DomItem& item) : DomNode(tree, item) {}
  ~DomAttribute() override = default;
};
