// How the DOM keeps names and declarations consistent.
//
// Every element and attribute keeps the namespace it was made with for life: its record
// (DomTree::Namespace) names a prefix and a URI and never changes. Declarations ("xmlns",
// "xmlns:p") are only attributes that an element lists. The fix-up reconciles the two,
// so that the markup of any node reads back with the same names and namespaces:
// - On output, each element declares the prefixes its own names need that the scope
//   above binds otherwise or not at all (DomNamespaceScope).
// - An element never holds names that need one prefix bound to two URIs on it: its
//   listed declarations count first, then its name, then its attributes in order, and a
//   later name that clashes takes a fresh prefix (FixUpElement). Setting, changing or
//   attaching a declaration therefore renames a node rather than move it.
// - An attribute set by a prefixed name whose prefix was bound nowhere has no namespace
//   and keeps its name as given; it takes the namespace of its prefix as soon as it is
//   bound where the attribute is (FixUpElement, FixUpAttached). A prefixed name without
//   a namespace that never gets one (createElement("p:x")) is written as given.
#pragma once

#include <libxml/tree.h>

#include <vector>

#include "xps/platform/com/hresult.h"

class DomTree;

// The namespace of the xmlns attributes themselves.
inline constexpr char kXmlnsNamespace[] = "http://www.w3.org/2000/xmlns/";

// A prefix bound to a URI; prefix null for the default namespace.
struct DomBinding {
  const xmlChar* prefix;
  const xmlChar* uri;
};

// The URI that prefix has at element, as its markup is written: the nearest element at
// or above it that lists a declaration of the prefix or has a name that uses it. Null
// when the prefix is bound nowhere; for the default namespace (prefix null), "" then.
const xmlChar* LookupPrefix(xmlNodePtr element, const xmlChar* prefix);

// E_INVALIDARG unless declaring prefix (null: the default namespace) as uri on element
// (null: a detached declaration) is allowed: xml only for its own URI, xmlns never, no
// empty URI for a prefix, and no default namespace for an unprefixed element without
// namespace, which no fresh prefix can keep out of it.
HRESULT CheckDeclaration(xmlNodePtr element, const xmlChar* prefix, const xmlChar* uri);

// After element's declarations or attributes changed: gives a fresh prefix to each name
// that clashes, and binds its subtree's attributes whose prefixes are now bound.
void FixUpElement(DomTree& tree, xmlNodePtr element);
// After root was attached or moved: binds the attributes of its subtree whose prefixes
// are bound where they now are.
void FixUpAttached(DomTree& tree, xmlNodePtr root);

// The bindings in scope while markup is written, element by element from the top.
class DomNamespaceScope {
 public:
  // Only the xml prefix is bound.
  DomNamespaceScope();

  // Opens element's frame: its listed declarations, then whatever its names need beyond
  // them and the scope, which is also put into added, in the order of the names.
  void Enter(xmlNodePtr element, std::vector<DomBinding>* added);
  void Leave();

 private:
  // The innermost binding of prefix, from the frame at first on; null when none.
  const xmlChar* Find(const xmlChar* prefix, size_t first) const;

  std::vector<DomBinding> bindings_;  // innermost last
  std::vector<size_t> frames_;        // where each open element's bindings begin
};
