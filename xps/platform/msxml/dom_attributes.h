// An element's attributes as the DOM shows them: ordinary attributes and namespace
// declarations in one list, in document order, looked up by qualified name.
#pragma once

#include <string>
#include <vector>

#include "xps/platform/com/bstr.h"
#include "xps/platform/com/hresult.h"
#include "xps/platform/msxml/dom_item.h"

class DomTree;

std::vector<DomItem> AttributeItems(xmlNodePtr element);
// The declaration of prefix (null: the default namespace) the element lists; null when none.
xmlNsPtr OwnDeclaration(xmlNodePtr element, const xmlChar* prefix);
// Puts a record at the end of the element's declarations, which then own it.
void AppendDeclaration(xmlNodePtr element, xmlNsPtr record);
bool FindAttribute(xmlNodePtr element, const std::string& qualified_name, DomItem* found);
// FindAttribute for a name as the DOM interfaces pass it: S_OK when found, S_FALSE when
// the element has no such attribute, a failure when the name cannot be converted.
HRESULT FindAttributeNamed(xmlNodePtr element, BSTR name, DomItem* found);

// "xmlns", "xmlns:p", "p:name" or "name".
std::string QualifiedName(const DomItem& item);
// The value as stored: an attribute's text, a declaration's URI.
std::string ItemValue(const DomItem& item);

// "xmlns" (prefix null) or "xmlns:p" (prefix p): a namespace declaration.
bool IsDeclarationName(const std::string& qualified_name, std::string* prefix, bool* has_prefix);
// An XML qualified name: E_INVALIDARG otherwise.
HRESULT CheckQualifiedName(const std::string& qualified_name);

// Sets or replaces the attribute of that name, literally (an attribute of the same
// namespace and local name counts as the same). A prefixed name takes the namespace its
// prefix has on the element. A declaration changes no node's namespace: a name it would
// rebind takes a fresh prefix instead (dom_namespace_fixup.h).
HRESULT SetAttribute(DomTree& tree,
                     xmlNodePtr element,
                     const std::string& qualified_name,
                     const std::string& value);
// Replaces an attribute's text; no markup in value is parsed.
void SetAttributeText(xmlAttrPtr attribute, const std::string& value);
HRESULT SetItemValue(DomTree& tree, const DomItem& item, const std::string& value);

bool IsAttached(const DomItem& item);
// Takes the attribute or declaration off its element; it stays usable, detached.
void DetachItem(DomTree& tree, const DomItem& item);
// Attaches a detached attribute or declaration as element's last one, replacing (and
// detaching) one of the same name, which goes to replaced (node null when none), and one
// of the same namespace and local name.
HRESULT AttachItem(DomTree& tree, xmlNodePtr element, const DomItem& item, DomItem* replaced);
