// What every DOM node object of this implementation knows about itself. Nodes handed
// back to the DOM (to insert, to compare) are found with AccessOf.
#pragma once

#include <memory>

#include "xps/platform/com/unknown.h"
#include "xps/platform/msxml/dom_item.h"

class DomTree;

class DomNodeAccess {
 public:
  virtual const std::shared_ptr<DomTree>& tree() const = 0;
  virtual DomItem item() const = 0;
  // A detached declaration records the element it was attached to.
  virtual void set_item(const DomItem& item) = 0;

 protected:
  ~DomNodeAccess() = default;
};

// Null for a null pointer or an object of another implementation.
template <class Interface>
DomNodeAccess* AccessOf(Interface* node) {
  return node == nullptr ? nullptr : dynamic_cast<DomNodeAccess*>(node);
}
