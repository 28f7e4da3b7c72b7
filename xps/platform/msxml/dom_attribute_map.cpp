/*
 * Answers lookups on an element's attributes by name, by index and by stepping. The items are
 * gathered from the element again on each call, so the map itself stores only the tree hold, the
 * element and a cursor, and nextNode is get_item at that cursor.
 */
#include "xps/platform/msxml/dom_attribute_map.h"

#include <new>

#include "xps/platform/msxml/dom_attributes.h"
#include "xps/platform/msxml/dom_wrap.h"

HRESULT DomAttributeMap::Create(const std::shared_ptr<DomTree>& tree,
                                xmlNodePtr element,
                                IXMLDOMNamedNodeMap** map) {
  if (map == nullptr)
    return E_POINTER;
  *map = new (std::nothrow) DomAttributeMap(tree, element);
  return *map == nullptr ? E_OUTOFMEMORY : S_OK;
}

HRESULT DomAttributeMap::getNamedItem(BSTR name, IXMLDOMNode** namedItem) {
  if (namedItem == nullptr)
    return E_POINTER;
  *namedItem = nullptr;
  DomItem item;
  const HRESULT hr = FindAttributeNamed(element_, name, &item);
  // S_FALSE for a missing name and a failed conversion both leave here, with namedItem already
  // null.
  if (hr != S_OK)
    return hr;
  return WrapItem(hold_.tree(), item, namedItem);
}

HRESULT DomAttributeMap::get_item(LONG index, IXMLDOMNode** listItem) {
  if (listItem == nullptr)
    return E_POINTER;
  return WrapItemAt(hold_.tree(), AttributeItems(element_), index, listItem);
}

HRESULT DomAttributeMap::get_length(LONG* listLength) {
  if (listLength == nullptr)
    return E_POINTER;
  *listLength = static_cast<LONG>(AttributeItems(element_).size());
  return S_OK;
}

HRESULT DomAttributeMap::nextNode(IXMLDOMNode** nextItem) {
  if (nextItem == nullptr)
    return E_POINTER;
  *nextItem = nullptr;
  const HRESULT hr = get_item(cursor_, nextItem);
  // Only S_OK moves the cursor, so a call that yields nothing can be repeated at the same index.
  if (hr == S_OK)
    ++cursor_;
  return hr;
}

HRESULT DomAttributeMap::reset() {
  cursor_ = 0;
  return S_OK;
}
