/*
 * Makes a subtree that was just attached point its namespace uses at declarations that are in
 * scope where it now stands. BindSubtree goes down from the root, parents before children, so a
 * declaration added to one element serves those below it. On each element, declarations that have
 * become redundant go first, then the element's name is bound, then its attributes. Bind and
 * BindAttribute both look upwards through FindInScope, so the node must already be linked to its
 * parent.
 */
#include "xps/platform/msxml/dom_namespaces.h"

#include <cstring>
#include <string>

#include "xps/platform/msxml/dom_item.h"
#include "xps/platform/msxml/dom_tree.h"

namespace {

// Null stands for the default namespace and matches only null; an empty string is a different
// prefix here.
bool SamePrefix(const xmlChar* a, const xmlChar* b) {
  if (a == nullptr || b == nullptr)
    return a == b;
  return xmlStrEqual(a, b) != 0;
}

bool IsXmlPrefix(const xmlChar* prefix) {
  return prefix != nullptr && xmlStrEqual(prefix, BAD_CAST "xml") != 0;
}

xmlNsPtr DeclareImplicit(DomTree& tree, xmlNodePtr element, xmlNsPtr use) {
  for (xmlNsPtr own = element->nsDef; own != nullptr; own = own->next) {
    // The element already binds the prefix otherwise; it cannot bind it twice.
    if (SamePrefix(own->prefix, use->prefix))
      return nullptr;
  }
  xmlNsPtr declaration = xmlNewNs(element, use->href, use->prefix);
  // The last argument marks the declaration as implicit, which lets DropRedundantImplicit remove
  // it after a later move.
  if (declaration != nullptr)
    dom_order::SetDeclaration(declaration, tree.NextOrder(), true);
  return declaration;
}

// Points a use of namespace ns at node to a declaration that is in scope there.
xmlNsPtr Bind(DomTree& tree, xmlNodePtr element, xmlNsPtr ns) {
  if (ns == nullptr || IsXmlPrefix(ns->prefix))
    return ns;
  xmlNsPtr in_scope = FindInScope(element, ns->prefix);
  if (in_scope == ns)
    return ns;
  // The same prefix and URI in another record will do. If p is bound to "u1" above and ns binds p
  // to "u2", the element gets its own declaration of p, which hides the outer one.
  if (in_scope != nullptr && xmlStrEqual(in_scope->href, ns->href))
    return in_scope;
  xmlNsPtr declared = DeclareImplicit(tree, element, ns);
  return declared != nullptr ? declared : ns;
}

// An unprefixed element without namespace under a default namespace needs xmlns="".
void UndeclareDefault(DomTree& tree, xmlNodePtr element) {
  xmlNsPtr in_scope = FindInScope(element, nullptr);
  if (in_scope == nullptr || in_scope->href == nullptr || in_scope->href[0] == 0)
    return;
  // A name with a colon is not written as an unprefixed name, so a default namespace does not
  // apply to it.
  if (xmlStrchr(element->name, ':') != nullptr)
    return;
  xmlNsPtr declaration = xmlNewNs(element, BAD_CAST "", nullptr);
  if (declaration != nullptr)
    dom_order::SetDeclaration(declaration, tree.NextOrder(), true);
}

void DropRedundantImplicit(DomTree& tree, xmlNodePtr element) {
  xmlNsPtr declaration = element->nsDef;
  while (declaration != nullptr) {
    xmlNsPtr next = declaration->next;
    if (dom_order::IsImplicit(declaration)) {
      // The search starts at the parent, because from the element itself it would find the
      // declaration being tested.
      xmlNsPtr above = FindInScope(element->parent, declaration->prefix);
      // With nothing bound above, only xmlns="" is redundant, as there is no default namespace for
      // it to cancel.
      const bool redundant = above != nullptr
                                 ? xmlStrEqual(above->href, declaration->href) != 0
                                 : declaration->prefix == nullptr && declaration->href[0] == 0;
      if (redundant)
        tree.RetireDeclaration(element, declaration);
    }
    declaration = next;
  }
}

void BindElement(DomTree& tree, xmlNodePtr element) {
  // This runs before the binding below, which redirects uses of a retired record. Bind still reads
  // the prefix and URI of that record, so retiring must not free it.
  DropRedundantImplicit(tree, element);
  if (element->ns != nullptr) {
    element->ns = Bind(tree, element, element->ns);
  } else {
    UndeclareDefault(tree, element);
  }
  for (xmlAttrPtr attribute = element->properties; attribute != nullptr;
       attribute = attribute->next) {
    BindAttribute(tree, element, attribute);
  }
  for (xmlNodePtr child = element->children; child != nullptr; child = child->next) {
    if (child->type == XML_ELEMENT_NODE)
      BindElement(tree, child);
  }
}

}  // namespace

// The walk ends at the first node that is not an element, such as the document. An xmlns="" is
// returned like other declarations, so a caller that cares must look at the URI.
xmlNsPtr FindInScope(xmlNodePtr node, const xmlChar* prefix) {
  for (; node != nullptr && node->type == XML_ELEMENT_NODE; node = node->parent) {
    for (xmlNsPtr declaration = node->nsDef; declaration != nullptr;
         declaration = declaration->next) {
      if (SamePrefix(declaration->prefix, prefix))
        return declaration;
    }
  }
  return nullptr;
}

void BindSubtree(DomTree& tree, xmlNodePtr root) {
  if (root != nullptr && root->type == XML_ELEMENT_NODE)
    BindElement(tree, root);
}

void BindAttribute(DomTree& tree, xmlNodePtr element, xmlAttrPtr attribute) {
  if (attribute->ns != nullptr) {
    attribute->ns = Bind(tree, element, attribute->ns);
    return;
  }
  // An attribute set by a prefixed name before its prefix was in scope takes the
  // namespace once it is.
  const xmlChar* colon = xmlStrchr(attribute->name, ':');
  // Names without a colon, or with nothing before or after it, cannot be split and stay as they
  // are.
  if (colon == nullptr || colon == attribute->name || colon[1] == 0)
    return;
  xmlChar* prefix = xmlStrndup(attribute->name, static_cast<int>(colon - attribute->name));
  xmlNsPtr in_scope = FindInScope(element, prefix);
  xmlFree(prefix);
  if (in_scope == nullptr || in_scope->prefix == nullptr)
    return;
  for (xmlAttrPtr other = element->properties; other != nullptr; other = other->next) {
    // Would duplicate an attribute the element already has in that namespace.
    if (other != attribute && other->ns != nullptr &&
        xmlStrEqual(other->ns->href, in_scope->href) && xmlStrEqual(other->name, colon + 1)) {
      return;
    }
  }
  // The local name is copied first because colon points into the name that xmlNodeSetName
  // replaces. "p:x" becomes "x", with the prefix now held by the record.
  const std::string local_name(reinterpret_cast<const char*>(colon + 1));
  xmlNodeSetName(reinterpret_cast<xmlNodePtr>(attribute), BAD_CAST local_name.c_str());
  attribute->ns = in_scope;
}

bool IsQualifiedName(const xmlChar* prefix, const xmlChar* name, const char* text) {
  if (prefix == nullptr || prefix[0] == 0)
    return xmlStrEqual(name, BAD_CAST text) != 0;
  const size_t prefix_length = static_cast<size_t>(xmlStrlen(prefix));
  // For prefix "p" and text "p:x", the first character matches, text[1] is the colon and the rest
  // equals the name "x". A match of the whole prefix also proves that text reaches as far as
  // text[prefix_length].
  return std::strncmp(reinterpret_cast<const char*>(prefix), text, prefix_length) == 0 &&
         text[prefix_length] == ':' && xmlStrEqual(name, BAD_CAST(text + prefix_length + 1)) != 0;
}
