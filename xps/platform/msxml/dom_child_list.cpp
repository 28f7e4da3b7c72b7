/*
 * Gives access to a node's children by index, by count and by stepping. Nothing is cached: the
 * sibling chain is walked from the first child on each call, so reading a long list by index takes
 * time quadratic in its length.
 */
#include "xps/platform/msxml/dom_child_list.h"

#include <new>

#include "xps/platform/msxml/dom_wrap.h"

HRESULT DomChildList::Create(const std::shared_ptr<DomTree>& tree,
                             xmlNodePtr parent,
                             IXMLDOMNodeList** list) {
  if (list == nullptr)
    return E_POINTER;
  *list = new (std::nothrow) DomChildList(tree, parent);
  return *list == nullptr ? E_OUTOFMEMORY : S_OK;
}

xmlNodePtr DomChildList::At(LONG index) const {
  // A negative index is answered like one past the end, with S_FALSE from get_item.
  if (parent_ == nullptr || index < 0)
    return nullptr;
  xmlNodePtr child = parent_->children;
  for (LONG i = 0; child != nullptr && i < index; ++i)
    child = child->next;
  return child;
}

HRESULT DomChildList::get_item(LONG index, IXMLDOMNode** listItem) {
  if (listItem == nullptr)
    return E_POINTER;
  *listItem = nullptr;
  xmlNodePtr child = At(index);
  if (child == nullptr)
    return S_FALSE;
  return WrapItem(hold_.tree(), DomItem::ForNode(child), listItem);
}

HRESULT DomChildList::get_length(LONG* listLength) {
  if (listLength == nullptr)
    return E_POINTER;
  LONG count = 0;
  for (xmlNodePtr child = parent_ != nullptr ? parent_->children : nullptr; child != nullptr;
       child = child->next) {
    ++count;
  }
  *listLength = count;
  return S_OK;
}

HRESULT DomChildList::nextNode(IXMLDOMNode** nextItem) {
  if (nextItem == nullptr)
    return E_POINTER;
  *nextItem = nullptr;
  // The cursor is a position, not a node: with children a, b, c and cursor 1, removing a makes c
  // the next result.
  xmlNodePtr child = At(cursor_);
  if (child == nullptr)
    return S_FALSE;
  ++cursor_;
  return WrapItem(hold_.tree(), DomItem::ForNode(child), nextItem);
}

HRESULT DomChildList::reset() {
  cursor_ = 0;
  return S_OK;
}
