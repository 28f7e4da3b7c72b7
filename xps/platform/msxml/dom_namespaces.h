// Namespace scope of created and moved nodes.
//
// A node keeps its namespace record for life. When a node is placed somewhere, every
// namespace its subtree uses must be declared in scope for the markup to mean the same
// when read again: a declaration in scope with the same prefix and URI is reused, and
// otherwise the node gets an implicit declaration of its own.
#pragma once

#include <libxml/tree.h>

class DomTree;

// The namespace of the xmlns attributes themselves.
inline constexpr char kXmlnsNamespace[] = "http://www.w3.org/2000/xmlns/";

// The declaration of prefix (null for the default namespace) in scope at node: on the
// node itself or the nearest element above it; null when none.
xmlNsPtr FindInScope(xmlNodePtr node, const xmlChar* prefix);

// After root was attached or moved: binds every namespace use in its subtree to a
// declaration in scope, and drops implicit declarations that scope makes redundant.
void BindSubtree(DomTree& tree, xmlNodePtr root);

// After attribute was attached to element: binds its namespace the same way.
void BindAttribute(DomTree& tree, xmlNodePtr element, xmlAttrPtr attribute);

// True when prefix:name of a namespace use equals text.
bool IsQualifiedName(const xmlChar* prefix, const xmlChar* name, const char* text);
