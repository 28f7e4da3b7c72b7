/*
 * Merges an element's two libxml2 lists, nsDef for declarations and properties for attributes,
 * into one list sorted by order numbers, and edits both through DomItem handles. SetAttribute
 * works from a name and AttachItem from an existing item; what they add gets a fresh number from
 * the tree. Once a declaration is set or attached, FixUpElement runs so that names on the element
 * keep their namespaces. Whatever is taken off an element is handed to the tree, which keeps it
 * usable.
 */
#include "xps/platform/msxml/dom_attributes.h"

#include <algorithm>
#include <string_view>

#include "xps/platform/msxml/dom_namespace_fixup.h"
#include "xps/platform/msxml/dom_strings.h"
#include "xps/platform/msxml/dom_tree.h"
#include "xps/platform/msxml/xml_syntax.h"

namespace {

// The two lists have no order in common, so items are compared by the number each record was given
// when it was added.
uintptr_t OrderOf(const DomItem& item) {
  return item.IsDeclaration() ? dom_order::OfDeclaration(item.declaration)
                              : dom_order::OfAttribute(item.attribute());
}

const xmlChar* PrefixText(const std::string& prefix, bool has_prefix) {
  return has_prefix ? XmlText(prefix) : nullptr;
}

// The number is what places the declaration behind the attributes added earlier; its position in
// nsDef only orders it among declarations.
void AppendNumberedDeclaration(DomTree& tree, xmlNodePtr element, xmlNsPtr record) {
  AppendDeclaration(element, record);
  dom_order::SetDeclaration(record, tree.NextOrder());
}

// Declarations are records of their own, used by no node, so a new URI is set in place.
HRESULT SetDeclarationUri(xmlNsPtr declaration, const std::string& uri) {
  // Copied before the old URI is freed, so a failed allocation leaves the declaration as it was.
  xmlChar* text = xmlStrdup(XmlText(uri));
  if (text == nullptr)
    return E_OUTOFMEMORY;
  xmlFree(const_cast<xmlChar*>(declaration->href));
  declaration->href = text;
  return S_OK;
}

HRESULT SetDeclaration(DomTree& tree,
                       xmlNodePtr element,
                       const std::string& prefix,
                       bool has_prefix,
                       const std::string& uri) {
  const xmlChar* prefix_text = PrefixText(prefix, has_prefix);
  // Comes before any change, so a refused declaration leaves the element untouched.
  RETURN_IF_FAILED(CheckDeclaration(element, prefix_text, XmlText(uri)));
  xmlNsPtr existing = OwnDeclaration(element, prefix_text);
  if (existing == nullptr) {
    xmlNsPtr declaration = NewNamespaceRecord(prefix_text, XmlText(uri));
    if (declaration == nullptr)
      return E_OUTOFMEMORY;
    AppendNumberedDeclaration(tree, element, declaration);
  } else if (!xmlStrEqual(existing->href, XmlText(uri))) {
    RETURN_IF_FAILED(SetDeclarationUri(existing, uri));
  }
  // Names on the element may use this prefix for another URI, and they have to be given a
  // different prefix now.
  FixUpElement(tree, element);
  return S_OK;
}

// The attribute of element in namespace uri with that local name.
xmlAttrPtr FindInNamespace(xmlNodePtr element, const xmlChar* uri, const std::string& local_name) {
  for (xmlAttrPtr attribute = element->properties; attribute != nullptr;
       attribute = attribute->next) {
    // Compares URIs rather than record addresses: p:a and q:a are the same attribute when p and q
    // are bound to one URI. An attribute without a namespace never matches.
    if (attribute->ns != nullptr && xmlStrEqual(attribute->ns->href, uri) &&
        xmlStrEqual(attribute->name, XmlText(local_name))) {
      return attribute;
    }
  }
  return nullptr;
}

HRESULT AddAttribute(DomTree& tree,
                     xmlNodePtr element,
                     const std::string& qualified_name,
                     const std::string& value) {
  std::string_view prefix;
  std::string_view local_name;
  SplitQualifiedName(std::string_view(qualified_name), &prefix, &local_name);
  xmlNsPtr ns = nullptr;
  const std::string local_text(local_name);
  if (!prefix.empty()) {
    // The view ends at the colon, not at a null byte, so the lookup needs a copy.
    const std::string prefix_text(prefix);
    const xmlChar* uri = LookupPrefix(element, XmlText(prefix_text));
    // An empty URI is treated like no binding at all, and ns stays null.
    if (uri != nullptr && uri[0] != 0) {
      // Example: the element holds q:a, and p and q are both bound to u. Setting p:a then changes
      // the text of q:a and adds nothing, since markup may not hold both.
      xmlAttrPtr same = FindInNamespace(element, uri, local_text);
      if (same != nullptr) {
        SetAttributeText(same, value);
        return S_OK;
      }
      // The record comes from the tree and not from the element's own declarations. Those must
      // stay unused by nodes, because SetDeclarationUri changes them in place and would otherwise
      // move the attribute to another namespace.
      ns = tree.Namespace(XmlText(prefix_text), uri);
      if (ns == nullptr)
        return E_OUTOFMEMORY;
    }
  }
  // Without a namespace in scope the name is kept whole; it takes the namespace once its
  // prefix is bound where the element is.
  xmlAttrPtr attribute = xmlNewNsProp(
      element, ns, XmlText(ns != nullptr ? local_text : qualified_name), XmlText(value));
  if (attribute == nullptr)
    return E_OUTOFMEMORY;
  dom_order::SetAttribute(attribute, tree.NextOrder());
  return S_OK;
}

void AttachDeclaration(DomTree& tree, xmlNodePtr element, xmlNsPtr declaration) {
  // The element's list owns the record from the next step on, so the tree has to give it up first;
  // a record must not have two owners.
  tree.ReleaseRecord(declaration);
  AppendNumberedDeclaration(tree, element, declaration);
  FixUpElement(tree, element);
}

void AttachAttribute(DomTree& tree, xmlNodePtr element, xmlAttrPtr attribute) {
  // IsAttached looks only at parent for an attribute, so it counts as attached from here on.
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
  // The attribute brings along the namespace it was created with, which the element may not have
  // bound to that prefix.
  FixUpElement(tree, element);
}

// Detaches what an attached item takes the place of: an attribute of the same qualified
// name, and one of the same namespace and local name, which the markup cannot hold
// twice. The first goes to replaced.
void DetachReplaced(DomTree& tree, xmlNodePtr element, const DomItem& item, DomItem* replaced) {
  DomItem existing;
  if (FindAttribute(element, QualifiedName(item), &existing)) {
    DetachItem(tree, existing);
    *replaced = existing;
  }
  // Without a namespace there is nothing more to compare; the qualified name was the only possible
  // clash.
  if (item.IsDeclaration() || item.node->ns == nullptr)
    return;
  // Searched after the first detach, so an attribute that matches both ways is not found again.
  xmlAttrPtr same = FindInNamespace(element, item.node->ns->href, TextOf(item.node->name));
  if (same == nullptr)
    return;
  DetachItem(tree, DomItem::ForAttribute(same));
  // Only one item can be reported. Attaching p:a in u to an element with p:a in v and q:a in u
  // detaches both, and replaced gets p:a; without that p:a it would get q:a.
  if (replaced->node == nullptr)
    *replaced = DomItem::ForAttribute(same);
}

}  // namespace

void SetAttributeText(xmlAttrPtr attribute, const std::string& value) {
  // The text children of an attribute are never handed out, so they can be freed.
  xmlFreeNodeList(attribute->children);
  // Cleared before the new text is allocated, so a failure there leaves an empty attribute and no
  // pointers to freed nodes.
  attribute->children = nullptr;
  attribute->last = nullptr;
  xmlNodePtr text = xmlNewDocText(attribute->doc, XmlText(value));
  if (text == nullptr)
    return;
  // libxml2 gives attributes and nodes the same leading fields, which is why an attribute can
  // stand as the parent of a text node through this cast.
  text->parent = reinterpret_cast<xmlNodePtr>(attribute);
  attribute->children = text;
  attribute->last = text;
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

void AppendDeclaration(xmlNodePtr element, xmlNsPtr record) {
  // The record may still point to the one that followed it in an earlier list, which must not come
  // along.
  record->next = nullptr;
  // link is the pointer to be changed, either nsDef itself or the last record's next, so an empty
  // list needs no case of its own.
  xmlNsPtr* link = &element->nsDef;
  while (*link != nullptr)
    link = &(*link)->next;
  *link = record;
}

std::vector<DomItem> AttributeItems(xmlNodePtr element) {
  std::vector<DomItem> items;
  // The two lists exist on elements only; null or another kind of node yields no items.
  if (element == nullptr || element->type != XML_ELEMENT_NODE)
    return items;
  for (xmlNsPtr declaration = element->nsDef; declaration != nullptr;
       declaration = declaration->next) {
    items.push_back(DomItem::ForDeclaration(element, declaration));
  }
  for (xmlAttrPtr attribute = element->properties; attribute != nullptr;
       attribute = attribute->next) {
    items.push_back(DomItem::ForAttribute(attribute));
  }
  // With a numbered 1, xmlns:p 2 and b 3, the loops collect xmlns:p, a, b and the sort gives a,
  // xmlns:p, b. Items with equal numbers keep declarations ahead of attributes.
  std::stable_sort(items.begin(), items.end(),
                   [](const DomItem& a, const DomItem& b) { return OrderOf(a) < OrderOf(b); });
  return items;
}

bool FindAttribute(xmlNodePtr element, const std::string& qualified_name, DomItem* found) {
  for (const DomItem& item : AttributeItems(element)) {
    // Compared literally, prefix included: q:a does not find p:a even when both prefixes have the
    // same URI.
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
  // An attribute whose prefix was unbound when it was set has no ns and keeps the whole name, so
  // p:a is returned with its prefix here too.
  return TextOf(item.node->name);
}

std::string ItemValue(const DomItem& item) {
  if (item.IsDeclaration())
    return TextOf(item.declaration->href);
  // The 1 asks for entity references to be replaced by their content. The result is a new
  // allocation, freed once it is copied.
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
  // The size test turns away "xmlns:" with nothing after the colon; "xmlns:p" gives the prefix p.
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
  // xmlValidateQName returns 0 for a valid name, and its second argument of 0 refuses blanks
  // around it.
  return xmlValidateQName(XmlText(qualified_name), 0) == 0 ? S_OK : E_INVALIDARG;
}

HRESULT SetAttribute(DomTree& tree,
                     xmlNodePtr element,
                     const std::string& qualified_name,
                     const std::string& value) {
  RETURN_IF_FAILED(CheckQualifiedName(qualified_name));
  std::string prefix;
  bool has_prefix = false;
  // Declarations leave here, so the item found below can only be an ordinary attribute and
  // existing.attribute() is valid.
  if (IsDeclarationName(qualified_name, &prefix, &has_prefix)) {
    return SetDeclaration(tree, element, prefix, has_prefix, value);
  }
  DomItem existing;
  if (FindAttribute(element, qualified_name, &existing)) {
    // The node stays the same, and so do its namespace, its order number and any wrapper a caller
    // holds.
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
  // item.node alone does not tell: it can still name the element after the declaration was taken
  // off. Detached, a declaration is checked without an element and needs no fix-up.
  const bool attached = IsAttached(item);
  RETURN_IF_FAILED(
      CheckDeclaration(attached ? item.node : nullptr, item.declaration->prefix, XmlText(value)));
  if (xmlStrEqual(item.declaration->href, XmlText(value)))
    return S_OK;
  RETURN_IF_FAILED(SetDeclarationUri(item.declaration, value));
  if (attached)
    FixUpElement(tree, item.node);
  return S_OK;
}

bool IsAttached(const DomItem& item) {
  if (!item.IsDeclaration())
    return item.node->parent != nullptr;
  if (item.node == nullptr)
    return false;
  // Searched by address, since the element may meanwhile list another declaration of the same
  // prefix.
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
  // xmlUnlinkNode frees nothing, so the tree must take the node over or nobody would own it.
  tree.KeepDetached(item.node);
}

HRESULT AttachItem(DomTree& tree, xmlNodePtr element, const DomItem& item, DomItem* replaced) {
  *replaced = DomItem();
  if (IsAttached(item))
    return E_INVALIDARG;
  // Every refusal comes before DetachReplaced, so a failed attach takes nothing off the element.
  if (item.IsDeclaration())
    RETURN_IF_FAILED(CheckDeclaration(element, item.declaration->prefix, item.declaration->href));
  DetachReplaced(tree, element, item, replaced);
  if (item.IsDeclaration()) {
    AttachDeclaration(tree, element, item.declaration);
  } else {
    AttachAttribute(tree, element, item.attribute());
  }
  return S_OK;
}
