/*
 * Wraps the element and attribute calls that the ticket merge repeats, answering null arguments
 * with E_POINTER and passing DOM failures up. The name lookup goes through the element query,
 * while the snapshot reads the attribute map of the node directly.
 */
#include "xps/filter/printticket/merge_dom_calls.h"

#include "xps/filter/framework/print_schema_names.h"
#include "xps/filter/framework/variant.h"

HRESULT QueryElement(IXMLDOMNode* node, CXDComPtr<IXMLDOMElement>* element) {
  if (node == nullptr || element == nullptr)
    return E_POINTER;
  RETURN_IF_FAILED(node->QueryInterface(IID_IXMLDOMElement, element->PutVoid()));
  // A query that succeeds without handing out a pointer is turned into a failure, so callers may
  // use the element after any success code.
  return *element ? S_OK : E_NOINTERFACE;
}

HRESULT GetNameAttribute(IXMLDOMNode* node, CXDBstr* name) {
  if (node == nullptr || name == nullptr)
    return E_POINTER;
  // Cleared first, so a failure or a missing attribute does not leave the caller's earlier text
  // behind.
  name->Attach(nullptr);
  CXDComPtr<IXMLDOMElement> element;
  RETURN_IF_FAILED(QueryElement(node, &element));
  CXDVariant value;
  CXDBstr attribute(kNameAttribute);
  RETURN_IF_FAILED(element->getAttribute(attribute.Get(), value.Put()));
  // A missing attribute gives a variant without a string; name then stays null and the call still
  // succeeds.
  if (value.Get().vt == VT_BSTR)
    *name = CXDBstr(value.Get().bstrVal);
  return S_OK;
}

HRESULT SetAttributeText(IXMLDOMElement* element, const WCHAR* name, const WCHAR* value) {
  if (element == nullptr || name == nullptr || value == nullptr)
    return E_POINTER;
  CXDBstr nameText(name);
  CXDBstr valueText(value);
  // This variant only borrows the string and must not go to VariantClear, which would free it
  // before valueText does.
  VARIANT variant;
  VariantInit(&variant);
  variant.vt = VT_BSTR;
  variant.bstrVal = valueText.Get();  // still owned by valueText
  return element->setAttribute(nameText.Get(), variant);
}

HRESULT SnapshotAttributes(IXMLDOMNode* node, std::vector<CXDAttributeSnapshot>* attributes) {
  if (node == nullptr || attributes == nullptr)
    return E_POINTER;
  attributes->clear();
  CXDComPtr<IXMLDOMNamedNodeMap> map;
  RETURN_IF_FAILED(node->get_attributes(map.Put()));
  // Node types that carry no attributes give no map, which counts as an empty list.
  if (!map)
    return S_OK;
  LONG count = 0;
  RETURN_IF_FAILED(map->get_length(&count));
  attributes->reserve(static_cast<size_t>(count));
  for (LONG i = 0; i < count; ++i) {
    CXDComPtr<IXMLDOMNode> attribute;
    RETURN_IF_FAILED(map->get_item(i, attribute.Put()));
    if (!attribute)
      continue;
    CXDAttributeSnapshot entry;
    RETURN_IF_FAILED(attribute->get_nodeName(entry.qualifiedName.Put()));
    RETURN_IF_FAILED(attribute->get_baseName(entry.localName.Put()));
    RETURN_IF_FAILED(attribute->get_text(entry.value.Put()));
    attributes->push_back(std::move(entry));
  }
  return S_OK;
}
