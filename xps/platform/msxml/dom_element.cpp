/*
 * Implements the element's own methods on top of shared tree helpers. Lookups by name yield an
 * item that is either a real attribute or a namespace declaration, and the item is then read,
 * detached or wrapped the same way. Changes go through the helpers with the tree as an argument.
 */
#include "xps/platform/msxml/dom_element.h"

#include <new>

#include "xps/platform/msxml/dom_attributes.h"
#include "xps/platform/msxml/dom_strings.h"
#include "xps/platform/msxml/dom_tree.h"
#include "xps/platform/msxml/dom_wrap.h"

HRESULT DomElement::Create(const std::shared_ptr<DomTree>& tree,
                           const DomItem& item,
                           IXMLDOMNode** node) {
  DomElement* element = new (std::nothrow) DomElement(tree, item);
  *node = element;
  return element == nullptr ? E_OUTOFMEMORY : S_OK;
}

HRESULT DomElement::get_tagName(BSTR* tagName) {
  return Ops().NodeName(tagName);
}

HRESULT DomElement::getAttribute(BSTR name, VARIANT* value) {
  if (value == nullptr)
    return E_POINTER;
  VariantInit(value);
  // Set before the lookup, so that a missing attribute leaves VT_NULL in the result.
  value->vt = VT_NULL;
  DomItem item;
  const HRESULT hr = FindAttributeNamed(item_.node, name, &item);
  // Compared with S_OK because S_FALSE is a success code: a test for failure alone would go on
  // with an empty item.
  if (hr != S_OK)
    return hr;
  return VariantFromUtf8(ItemValue(item), value);
}

HRESULT DomElement::setAttribute(BSTR name, VARIANT value) {
  std::string qualified_name;
  std::string text;
  RETURN_IF_FAILED(Utf8FromBstr(name, &qualified_name));
  // Both conversions come before the change, so a value that cannot be converted leaves the
  // element untouched.
  RETURN_IF_FAILED(Utf8FromVariant(value, &text));
  return SetAttribute(*tree(), item_.node, qualified_name, text);
}

HRESULT DomElement::removeAttribute(BSTR name) {
  DomItem item;
  const HRESULT hr = FindAttributeNamed(item_.node, name, &item);
  if (hr != S_OK)
    return hr;
  DetachItem(*tree(), item);
  return S_OK;
}

HRESULT DomElement::getAttributeNode(BSTR name, IXMLDOMAttribute** attributeNode) {
  if (attributeNode == nullptr)
    return E_POINTER;
  *attributeNode = nullptr;
  DomItem item;
  const HRESULT hr = FindAttributeNamed(item_.node, name, &item);
  if (hr != S_OK)
    return hr;
  return WrapItemAs(tree(), item, attributeNode);
}

HRESULT DomElement::setAttributeNode(IXMLDOMAttribute* domAttribute,
                                     IXMLDOMAttribute** attributeNode) {
  if (attributeNode != nullptr)
    *attributeNode = nullptr;
  DomNodeAccess* access = AccessOf(domAttribute);
  // Node pointers mean something only within their own tree, so an attribute made by another
  // document is refused.
  if (access == nullptr || access->tree() != tree())
    return E_INVALIDARG;
  DomItem item = access->item();
  if (!item.IsDeclaration() && !item.IsAttribute())
    return E_INVALIDARG;
  DomItem replaced;
  RETURN_IF_FAILED(AttachItem(*tree(), item_.node, item, &replaced));
  // An xmlNs record has no link to its element, so the caller's object must be told its new owner.
  // This waits until the attach has succeeded.
  if (item.IsDeclaration()) {
    item.node = item_.node;
    access->set_item(item);
  }
  if (attributeNode == nullptr || replaced.node == nullptr)
    return S_OK;
  return WrapItemAs(tree(), replaced, attributeNode);
}
