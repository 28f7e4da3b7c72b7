/*
 * Pairs a shared pointer to a tree with at most one counted reference on the tree's document
 * object. Moving a hold hands that reference on, and destroying or overwriting the hold gives it
 * back.
 */
#include "xps/platform/msxml/dom_tree_hold.h"

#include <utility>

#include "xps/platform/msxml/dom_interfaces.h"
#include "xps/platform/msxml/dom_tree.h"

DomTreeHold::DomTreeHold(std::shared_ptr<DomTree> tree) : tree_(std::move(tree)) {
  // The parameter has been moved from by now, so the owner is read through the member.
  referenced_owner_ = tree_->owner();
  referenced_owner_->AddRef();
}

DomTreeHold::DomTreeHold(std::shared_ptr<DomTree> tree, IXMLDOMDocument2* referenced_owner)
    : tree_(std::move(tree)), referenced_owner_(referenced_owner) {}

// A counted reference here would form a cycle: the document object would keep itself alive.
DomTreeHold DomTreeHold::ForOwner(std::shared_ptr<DomTree> tree) {
  return DomTreeHold(std::move(tree), nullptr);
}

DomTreeHold::~DomTreeHold() {
  ReleaseOwner();
}

DomTreeHold::DomTreeHold(DomTreeHold&& other) noexcept
    : tree_(std::move(other.tree_)), referenced_owner_(other.referenced_owner_) {
  // Cleared so that the reference is released once, by the new holder.
  other.referenced_owner_ = nullptr;
}

DomTreeHold& DomTreeHold::operator=(DomTreeHold&& other) noexcept {
  if (this != &other) {
    ReleaseOwner();
    tree_ = std::move(other.tree_);
    referenced_owner_ = other.referenced_owner_;
    other.referenced_owner_ = nullptr;
  }
  return *this;
}

void DomTreeHold::ReleaseOwner() {
  // The last reference may take the document object with it; the tree goes after.
  IXMLDOMDocument2* owner = referenced_owner_;
  referenced_owner_ = nullptr;
  if (owner != nullptr)
    owner->Release();
}
