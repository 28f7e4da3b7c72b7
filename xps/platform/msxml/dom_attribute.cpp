/*
 * Presents one attribute or namespace declaration as a COM node. The wrapped item decides which of
 * the two it is, and reads and writes go through helpers that accept both.
 */
#include "xps/platform/msxml/dom_attribute.h"

#include <new>

#include "xps/platform/msxml/dom_attributes.h"
#include "xps/platform/msxml/dom_strings.h"

HRESULT DomAttribute::Create(const std::shared_ptr<DomTree>& tree,
                             const DomItem& item,
                             IXMLDOMNode** node) {
  DomAttribute* attribute = new (std::nothrow) DomAttribute(tree, item);
  *node = attribute;
  return attribute == nullptr ? E_OUTOFMEMORY : S_OK;
}

HRESULT DomAttribute::get_name(BSTR* attributeName) {
  return Ops().NodeName(attributeName);
}

HRESULT DomAttribute::get_value(VARIANT* attributeValue) {
  if (attributeValue == nullptr)
    return E_POINTER;
  return VariantFromUtf8(ItemValue(item_), attributeValue);
}

HRESULT DomAttribute::put_value(VARIANT attributeValue) {
  std::string value;
  // Converted before the item is touched, so a variant that cannot become UTF-8 leaves the old
  // value in place.
  RETURN_IF_FAILED(Utf8FromVariant(attributeValue, &value));
  return SetItemValue(*tree(), item_, value);
}
