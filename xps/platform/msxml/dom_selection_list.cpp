/*
 * Serves a fixed set of items by index or through a cursor, and wraps an item as a node object
 * only when asked for it. Only nextNode and reset move the cursor.
 */
#include "xps/platform/msxml/dom_selection_list.h"

#include <new>

#include "xps/platform/msxml/dom_wrap.h"

HRESULT DomSelectionList::Create(const std::shared_ptr<DomTree>& tree,
                                 std::vector<DomItem> items,
                                 IXMLDOMNodeList** list) {
  if (list == nullptr)
    return E_POINTER;
  *list = new (std::nothrow) DomSelectionList(tree, std::move(items));
  return *list == nullptr ? E_OUTOFMEMORY : S_OK;
}

HRESULT DomSelectionList::get_item(LONG index, IXMLDOMNode** listItem) {
  return WrapItemAt(hold_.tree(), items_, index, listItem);
}

HRESULT DomSelectionList::get_length(LONG* listLength) {
  if (listLength == nullptr)
    return E_POINTER;
  *listLength = static_cast<LONG>(items_.size());
  return S_OK;
}

HRESULT DomSelectionList::nextNode(IXMLDOMNode** nextItem) {
  if (nextItem == nullptr)
    return E_POINTER;
  *nextItem = nullptr;
  // At the end the cursor stays put, so further calls keep returning S_FALSE and null until reset.
  if (cursor_ >= items_.size())
    return S_FALSE;
  return WrapItem(hold_.tree(), items_[cursor_++], nextItem);
}

HRESULT DomSelectionList::reset() {
  cursor_ = 0;
  return S_OK;
}
