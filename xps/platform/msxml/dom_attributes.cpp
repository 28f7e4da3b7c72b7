#include "xps/platform/msxml/dom_attributes.h"

#include <algorithm>

#include "xps/platform/msxml/dom_namespaces.h"
#include "xps/platform/msxml/dom_strings.h"
#include "xps/platform/msxml/dom_tree.h"

namespace {

uintptr_t OrderOf(const DomItem& item) {
  return item.IsDeclaration() ? dom_order::OfDeclaration(item.declaration)
                              : dom_order::OfAttribute(item.attribute());
}

// Replaces an element's declaration by a new record for uri in the same place.
HRESULT ReplaceDeclaration(DomTree& tree,
                           xmlNodePtr element,
                           xmlNsPtr old,
                           const std::string& uri) {
  xmlNsPtr record = xmlNewNs(nullptr, XmlText(uri), old->prefix);
  if (record == nullptr)
    return E_OUTOFMEMORY;
  dom_order::SetDeclaration(record, dom_order::OfDeclaration(old), false);
  for (xmlNsPtr* link = &element->nsDef; *link != nullptr; link = &(*link)->next) {
    if (*link == old) {
      record->next = old->next;
      *link = record;
      old->next = nullptr;
      tree.KeepRecord(old);
      return S_OK;
    }
  }
  xmlFreeNs(record);
  return E_UNEXPECTED;
}

xmlNsPtr OwnDeclaration(xmlNodePtr element, const xmlChar* prefix) {
  for (xmlNsPtr declaration = element->nsDef; declaration != nullptr;
       declaration = declaration->next) {
    if (prefix == nullptr
            ? declaration->prefix == nullptr
            : declaration->prefix != nullptr && xmlStrEqual(declaration->prefix, prefix)) {
      return declaration;
    }
  }
  return nullptr;
}

HRESULT SetDeclaration(DomTree& tree,
                       xmlNodePtr element,
                       const std::string& prefix,
                       bool has_prefix,
                       const std::string& uri) {
  // "xmlns:p" cannot undeclare a prefix in XML 1.0.
  if (has_prefix && uri.empty())
    return E_INVALIDARG;
  const xmlChar* prefix_text = has_prefix ? XmlText(prefix) : nullptr;
  xmlNsPtr existing = OwnDeclaration(element, prefix_text);
  if (existing == nullptr) {
    xmlNsPtr declaration = xmlNewNs(element, XmlText(uri), prefix_text);
    if (declaration == nullptr)
      return E_INVALIDARG;
    dom_order::SetDeclaration(declaration, tree.NextOrder(), false);
    return S_OK;
  }
  if (xmlStrEqual(existing->href, XmlText(uri))) {
    // An implicit declaration becomes one of the element's attributes.
    if (dom_order::IsImplicit(existing)) {
      dom_order::SetDeclaration(existing, tree.NextOrder(), false);
    }
    return S_OK;
  }
  return ReplaceDeclaration(tree, element, existing, uri);
}

HRESULT AddAttribute(DomTree& tree,
                     xmlNodePtr element,
                     const std::string& qualified_name,
                     const std::string& value) {
  xmlAttrPtr attribute = nullptr;
  const size_t colon = qualified_name.find(':');
  if (colon != std::string::npos) {
    const std::string prefix = qualified_name.substr(0, colon);
    const std::string local_name = qualified_name.substr(colon + 1);
    xmlNsPtr ns = prefix == "xml" ? xmlSearchNs(element->doc, element, BAD_CAST "xml")
                                  : FindInScope(element, XmlText(prefix));
    if (ns != nullptr && ns->prefix != nullptr) {
      attribute = xmlNewNsProp(element, ns, XmlText(local_name), XmlText(value));
    }
  }
  // Without a namespace in scope the name is kept as it is; it takes the namespace
  // when the element is placed where the prefix is declared.
  if (attribute == nullptr) {
    attribute = xmlNewNsProp(element, nullptr, XmlText(qualified_name), XmlText(value));
  }
  if (attribute == nullptr)
    return E_OUTOFMEMORY;
  dom_order::SetAttribute(attribute, tree.NextOrder());
  return S_OK;
}

}  // namespace

void SetAttributeText(xmlAttrPtr attribute, const std::string& value) {
  // The text children of an attribute are never handed out, so they can be freed.
  xmlFreeNodeList(attribute->children);
  attribute->children = nullptr;
  attribute->last = nullptr;
  xmlNodePtr text = xmlNewDocText(attribute->doc, XmlText(value));
  if (text == nullptr)
    return;
  text->parent = reinterpret_cast<xmlNodePtr>(attribute);
  attribute->children = text;
  attribute->last = text;
}

std::vector<DomItem> AttributeItems(xmlNodePtr element) {
  std::vector<DomItem> items;
  if (element == nullptr || element->type != XML_ELEMENT_NODE)
    return items;
  for (xmlNsPtr declaration = element->nsDef; declaration != nullptr;
       declaration = declaration->next) {
    if (!dom_order::IsImplicit(declaration)) {
      items.push_back(DomItem::ForDeclaration(element, declaration));
    }
  }
  for (xmlAttrPtr attribute = element->properties; attribute != nullptr;
       attribute = attribute->next) {
    items.push_back(DomItem::ForAttribute(attribute));
  }
  std::stable_sort(items.begin(), items.end(),
                   [](const DomItem& a, const DomItem& b) { return OrderOf(a) < OrderOf(b); });
  return items;
}

bool FindAttribute(xmlNodePtr element, const std::string& qualified_name, DomItem* found) {
  for (const DomItem& item : AttributeItems(element)) {
    if (QualifiedName(item) == qualified_name) {
      *found = item;
      return true;
    }
  }
  return false;
}

HRESULT FindAttributeNamed(xmlNodePtr element, BSTR name, DomItem* found) {
  std::string qualified_name;
  RETURN_IF_FAILED(Utf8FromBstr(name, &qualified_name));
  return FindAttribute(element, qualified_name, found) ? S_OK : S_FALSE;
}

std::string QualifiedName(const DomItem& item) {
  if (item.IsDeclaration()) {
    return item.declaration->prefix == nullptr ? std::string("xmlns")
                                               : "xmlns:" + TextOf(item.declaration->prefix);
  }
  xmlNsPtr ns = item.node->ns;
  if (ns != nullptr && ns->prefix != nullptr) {
    return TextOf(ns->prefix) + ":" + TextOf(item.node->name);
  }
  return TextOf(item.node->name);
}

std::string ItemValue(const DomItem& item) {
  if (item.IsDeclaration())
    return TextOf(item.declaration->href);
  xmlChar* value = xmlNodeListGetString(item.node->doc, item.node->children, 1);
  std::string text = TextOf(value);
  xmlFree(value);
  return text;
}

bool IsDeclarationName(const std::string& qualified_name, std::string* prefix, bool* has_prefix) {
  if (qualified_name == "xmlns") {
    prefix->clear();
    *has_prefix = false;
    return true;
  }
  if (qualified_name.compare(0, 6, "xmlns:") == 0 && qualified_name.size() > 6) {
    *prefix = qualified_name.substr(6);
    *has_prefix = true;
    return true;
  }
  return false;
}

HRESULT CheckQualifiedName(const std::string& qualified_name) {
  if (qualified_name.empty())
    return E_INVALIDARG;
  return xmlValidateQName(XmlText(qualified_name), 0) == 0 ? S_OK : E_INVALIDARG;
}

HRESULT SetAttribute(DomTree& tree,
                     xmlNodePtr element,
                     const std::string& qualified_name,
                     const std::string& value) {
  RETURN_IF_FAILED(CheckQualifiedName(qualified_name));
  std::string prefix;
  bool has_prefix = false;
  if (IsDeclarationName(qualified_name, &prefix, &has_prefix)) {
    return SetDeclaration(tree, element, prefix, has_prefix, value);
  }
  DomItem existing;
  if (FindAttribute(element, qualified_name, &existing)) {
    SetAttributeText(existing.attribute(), value);
    return S_OK;
  }
  return AddAttribute(tree, element, qualified_name, value);
}

HRESULT SetItemValue(DomTree& tree, const DomItem& item, const std::string& value) {
  if (!item.IsDeclaration()) {
    SetAttributeText(item.attribute(), value);
    return S_OK;
  }
  if (item.declaration->prefix != nullptr && value.empty())
    return E_INVALIDARG;
  if (IsAttached(item)) {
    if (xmlStrEqual(item.declaration->href, XmlText(value)))
      return S_OK;
    return ReplaceDeclaration(tree, item.node, item.declaration, value);
  }
  // A detached declaration is used by no node yet.
  xmlFree(const_cast<xmlChar*>(item.declaration->href));
  item.declaration->href = xmlStrdup(XmlText(value));
  return S_OK;
}

bool IsAttached(const DomItem& item) {
  if (!item.IsDeclaration())
    return item.node->parent != nullptr;
  if (item.node == nullptr)
    return false;
  for (xmlNsPtr declaration = item.node->nsDef; declaration != nullptr;
       declaration = declaration->next) {
    if (declaration == item.declaration)
      return true;
  }
  return false;
}

void DetachItem(DomTree& tree, const DomItem& item) {
  if (!IsAttached(item))
    return;
  if (item.IsDeclaration()) {
    tree.RetireDeclaration(item.node, item.declaration);
    return;
  }
  xmlUnlinkNode(item.node);
  tree.KeepDetached(item.node);
}

HRESULT AttachItem(DomTree& tree, xmlNodePtr element, const DomItem& item, DomItem* replaced) {
  *replaced = DomItem();
  if (IsAttached(item))
    return E_INVALIDARG;
  const std::string name = QualifiedName(item);
  DomItem existing;
  if (FindAttribute(element, name, &existing)) {
    DetachItem(tree, existing);
    *replaced = existing;
  }
  if (item.IsDeclaration()) {
    xmlNsPtr implicit = OwnDeclaration(element, item.declaration->prefix);
    if (implicit != nullptr)
      tree.RetireDeclaration(element, implicit);
    tree.ReleaseRecord(item.declaration);
    item.declaration->next = nullptr;
    xmlNsPtr* link = &element->nsDef;
    while (*link != nullptr)
      link = &(*link)->next;
    *link = item.declaration;
    dom_order::SetDeclaration(item.declaration, tree.NextOrder(), false);
    // Nodes that used a retired implicit declaration find this one.
    BindSubtree(tree, element);
    return S_OK;
  }
  xmlAttrPtr attribute = item.attribute();
  attribute->parent = element;
  attribute->next = nullptr;
  attribute->prev = nullptr;
  if (element->properties == nullptr) {
    element->properties = attribute;
  } else {
    xmlAttrPtr last = element->properties;
    while (last->next != nullptr)
      last = last->next;
    last->next = attribute;
    attribute->prev = last;
  }
  dom_order::SetAttribute(attribute, tree.NextOrder());
  BindAttribute(tree, element, attribute);
  return S_OK;
}
