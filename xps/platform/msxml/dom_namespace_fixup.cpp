/*
 * Keeps prefixes and namespaces consistent when elements, attributes and declarations change, and
 * works out which declarations markup must add. A node's namespace counts as a binding even where
 * no declaration is listed, so lookups consult names as well as declarations. The fix-up functions
 * first rename prefixes that clash on one element, then give a namespace to attributes whose
 * prefix has become bound. DomNamespaceScope follows a walk through the tree, with one Enter and
 * one Leave for each element.
 */
#include "xps/platform/msxml/dom_namespace_fixup.h"

#include <string>
#include <string_view>

#include "xps/platform/msxml/dom_tree.h"
#include "xps/platform/msxml/xml_syntax.h"

namespace {

const xmlChar* const kXmlPrefix = BAD_CAST "xml";
const xmlChar* const kNoNamespace = BAD_CAST "";

bool SamePrefix(const xmlChar* a, const xmlChar* b) {
  // Null stands for the default namespace and matches only null.
  if (a == nullptr || b == nullptr)
    return a == b;
  return xmlStrEqual(a, b) != 0;
}

bool SameUri(const xmlChar* a, const xmlChar* b) {
  // A null URI and an empty one both mean no namespace.
  return xmlStrEqual(a != nullptr ? a : kNoNamespace, b != nullptr ? b : kNoNamespace) != 0;
}

bool IsXmlPrefix(const xmlChar* prefix) {
  return prefix != nullptr && xmlStrEqual(prefix, kXmlPrefix) != 0;
}

// The binding element's own name needs; false for a prefixed name without namespace,
// which no declaration can give one.
bool ElementUse(xmlNodePtr element, DomBinding* use) {
  if (element->ns != nullptr) {
    *use = DomBinding{element->ns->prefix, element->ns->href};
    return true;
  }
  // A colon left in the name of an element without namespace marks a prefix that was never
  // resolved.
  if (xmlStrchr(element->name, ':') != nullptr)
    return false;
  // An unprefixed name without namespace needs the default namespace undeclared.
  *use = DomBinding{nullptr, kNoNamespace};
  return true;
}

// The bindings element holds, in the order they count: its listed declarations, its
// name, its attributes in namespaces. Stops when visit answers false.
template <class Visit>
void ForEachBinding(xmlNodePtr element, Visit visit) {
  // A declaration comes first because it is fixed text on the element, while a clashing name can
  // be given another prefix.
  for (xmlNsPtr declaration = element->nsDef; declaration != nullptr;
       declaration = declaration->next) {
    if (!visit(DomBinding{declaration->prefix, declaration->href}))
      return;
  }
  DomBinding use;
  if (ElementUse(element, &use) && !visit(use))
    return;
  for (xmlAttrPtr attribute = element->properties; attribute != nullptr;
       attribute = attribute->next) {
    if (attribute->ns != nullptr && !visit(DomBinding{attribute->ns->prefix, attribute->ns->href}))
      return;
  }
}

bool IsBound(const std::vector<DomBinding>& bindings, const xmlChar* prefix) {
  for (const DomBinding& binding : bindings) {
    if (SamePrefix(binding.prefix, prefix))
      return true;
  }
  return false;
}

// A prefix (not the default) bound to uri among bindings; null when none.
const xmlChar* PrefixFor(const std::vector<DomBinding>& bindings, const xmlChar* uri) {
  for (const DomBinding& binding : bindings) {
    if (binding.prefix != nullptr && SameUri(binding.uri, uri))
      return binding.prefix;
  }
  return nullptr;
}

// A prefix for a name that cannot keep its own on element: bound neither there nor
// above, nor taken by a name renamed before it.
std::string FreshPrefix(xmlNodePtr element,
                        const xmlChar* prefix,
                        const std::vector<DomBinding>& taken) {
  // Prefixes that begin with "xml" are reserved.
  const bool usable = prefix != nullptr && xmlStrncasecmp(prefix, kXmlPrefix, 3) != 0;
  const std::string stem = usable ? reinterpret_cast<const char*>(prefix) : "ns";
  for (unsigned number = 1;; ++number) {
    const std::string candidate = stem + std::to_string(number);
    const xmlChar* text = BAD_CAST candidate.c_str();
    if (LookupPrefix(element, text) == nullptr && !IsBound(taken, text))
      return candidate;
  }
}

void ResolveClashes(DomTree& tree, xmlNodePtr element) {
  // Holds what the element binds so far. Declarations are entered first and are never renamed; the
  // element's name follows, then its attributes, so an earlier name keeps a disputed prefix.
  std::vector<DomBinding> taken;
  for (xmlNsPtr declaration = element->nsDef; declaration != nullptr;
       declaration = declaration->next) {
    taken.push_back(DomBinding{declaration->prefix, declaration->href});
  }
  // For an element that declares p as u2 but is named p:a in u1, the name becomes p1:a. An
  // attribute p:x in u1 then finds p1 in the list and shares it.
  const auto take = [&](xmlNsPtr* use) {
    const xmlChar* bound = nullptr;
    for (const DomBinding& binding : taken) {
      if (SamePrefix(binding.prefix, (*use)->prefix))
        bound = binding.uri;
    }
    if (bound == nullptr) {
      taken.push_back(DomBinding{(*use)->prefix, (*use)->href});
      return;
    }
    if (SameUri(bound, (*use)->href))
      return;
    // A prefix the element already has for the URI serves, else a fresh one.
    const xmlChar* other = PrefixFor(taken, (*use)->href);
    const std::string fresh =
        other != nullptr ? std::string() : FreshPrefix(element, (*use)->prefix, taken);
    xmlNsPtr renamed =
        tree.Namespace(other != nullptr ? other : BAD_CAST fresh.c_str(), (*use)->href);
    if (renamed == nullptr)
      return;  // out of memory: the name keeps its prefix
    *use = renamed;
    if (other == nullptr)
      taken.push_back(DomBinding{renamed->prefix, renamed->href});
  };
  if (element->ns != nullptr)
    take(&element->ns);
  for (xmlAttrPtr attribute = element->properties; attribute != nullptr;
       attribute = attribute->next) {
    if (attribute->ns != nullptr)
      take(&attribute->ns);
  }
}

bool HasAttributeIn(xmlNodePtr element, const xmlChar* uri, const std::string& local_name) {
  for (xmlAttrPtr attribute = element->properties; attribute != nullptr;
       attribute = attribute->next) {
    if (attribute->ns != nullptr && SameUri(attribute->ns->href, uri) &&
        xmlStrEqual(attribute->name, BAD_CAST local_name.c_str())) {
      return true;
    }
  }
  return false;
}

// Handles attributes stored under a whole name such as "p:x" with no namespace. Once p is bound to
// u in scope, the attribute becomes x in u with prefix p; otherwise it keeps the whole name, and a
// later fix-up can still resolve it.
void BindAttributes(DomTree& tree, xmlNodePtr element) {
  for (xmlAttrPtr attribute = element->properties; attribute != nullptr;
       attribute = attribute->next) {
    if (attribute->ns != nullptr)
      continue;
    std::string_view prefix;
    std::string_view local_name;
    if (!SplitQualifiedName(std::string_view(reinterpret_cast<const char*>(attribute->name)),
                            &prefix, &local_name) ||
        prefix.empty()) {
      continue;
    }
    // Copied because a string_view need not end in a null character, which the libxml2 calls
    // require.
    const std::string prefix_text(prefix);
    const std::string local_text(local_name);
    const xmlChar* uri = LookupPrefix(element, BAD_CAST prefix_text.c_str());
    // Bound nowhere yet; or bound where a second attribute of the same name would be made.
    if (uri == nullptr || uri[0] == 0 || HasAttributeIn(element, uri, local_text))
      continue;
    xmlNsPtr ns = tree.Namespace(BAD_CAST prefix_text.c_str(), uri);
    if (ns == nullptr)
      continue;
    xmlNodeSetName(reinterpret_cast<xmlNodePtr>(attribute), BAD_CAST local_text.c_str());
    attribute->ns = ns;
  }
}

}  // namespace

const xmlChar* LookupPrefix(xmlNodePtr element, const xmlChar* prefix) {
  if (IsXmlPrefix(prefix))
    return XML_XML_NAMESPACE;
  // The nearest element that binds the prefix wins. For an element b without prefix or namespace
  // inside one that declares a default namespace u, the default found from b is empty, not u,
  // because b's own name counts as a binding.
  for (xmlNodePtr node = element; node != nullptr && node->type == XML_ELEMENT_NODE;
       node = node->parent) {
    const xmlChar* found = nullptr;
    ForEachBinding(node, [&](const DomBinding& binding) {
      if (!SamePrefix(binding.prefix, prefix))
        return true;
      found = binding.uri;
      return false;
    });
    if (found != nullptr)
      return found;
  }
  // An unbound default prefix is a valid state, no namespace, and gives an empty string; null is
  // kept for a named prefix that is bound nowhere.
  return prefix == nullptr ? kNoNamespace : nullptr;
}

HRESULT CheckDeclaration(xmlNodePtr element, const xmlChar* prefix, const xmlChar* uri) {
  if (uri == nullptr)
    uri = kNoNamespace;
  const bool xml_uri = xmlStrEqual(uri, XML_XML_NAMESPACE) != 0;
  if (prefix != nullptr) {
    if (xmlStrEqual(prefix, BAD_CAST "xmlns"))
      return E_INVALIDARG;
    // The prefix xml may be declared only with its own URI, and the check below refuses that URI
    // for other prefixes and for the default.
    if (IsXmlPrefix(prefix))
      return xml_uri ? S_OK : E_INVALIDARG;
    // XML 1.0 cannot undeclare a prefix.
    if (uri[0] == 0)
      return E_INVALIDARG;
  }
  if (xml_uri || xmlStrEqual(uri, BAD_CAST kXmlnsNamespace))
    return E_INVALIDARG;
  DomBinding use;
  // A default namespace would capture an element that has neither prefix nor namespace, and no new
  // prefix could save such a name. An empty URI is fine here, and a null element skips the test.
  if (prefix == nullptr && uri[0] != 0 && element != nullptr && ElementUse(element, &use) &&
      use.prefix == nullptr && use.uri[0] == 0) {
    return E_INVALIDARG;
  }
  return S_OK;
}

void FixUpElement(DomTree& tree, xmlNodePtr element) {
  // Clashes go first, so that the attribute pass looks prefixes up in settled bindings.
  ResolveClashes(tree, element);
  FixUpAttached(tree, element);
}

void FixUpAttached(DomTree& tree, xmlNodePtr root) {
  if (root == nullptr || root->type != XML_ELEMENT_NODE)
    return;
  BindAttributes(tree, root);
  // Descendants are visited too, because a prefix bound on the root may be the one their
  // attributes were waiting for.
  for (xmlNodePtr child = root->children; child != nullptr; child = child->next)
    FixUpAttached(tree, child);
}

DomNamespaceScope::DomNamespaceScope() {
  // Lies below every frame, so Leave does not remove it and xml resolves without a declaration.
  bindings_.push_back(DomBinding{kXmlPrefix, XML_XML_NAMESPACE});
}

const xmlChar* DomNamespaceScope::Find(const xmlChar* prefix, size_t first) const {
  // Runs from the newest binding back, so inner elements hide outer ones. With first set to the
  // start of a frame, only that element's own bindings are searched.
  for (size_t i = bindings_.size(); i > first; --i) {
    if (SamePrefix(bindings_[i - 1].prefix, prefix))
      return bindings_[i - 1].uri;
  }
  return nullptr;
}

void DomNamespaceScope::Enter(xmlNodePtr element, std::vector<DomBinding>* added) {
  added->clear();
  const size_t frame = bindings_.size();
  // Remembers the length before this element's bindings, which is where Leave cuts back to.
  frames_.push_back(frame);
  for (xmlNsPtr declaration = element->nsDef; declaration != nullptr;
       declaration = declaration->next) {
    bindings_.push_back(DomBinding{declaration->prefix, declaration->href});
  }
  const auto need = [&](const DomBinding& use) {
    // The element itself binds the prefix already: for the same URI, as the fix-up keeps it.
    if (IsXmlPrefix(use.prefix) || Find(use.prefix, frame) != nullptr)
      return;
    const xmlChar* bound = Find(use.prefix, 0);
    // An element without namespace inside a default namespace u needs xmlns="" added; at the top,
    // with no default bound, it needs nothing.
    if (bound != nullptr ? SameUri(bound, use.uri) : use.prefix == nullptr && use.uri[0] == 0)
      return;
    // Recorded in the scope as well, so a second name with the same prefix adds no duplicate and
    // child elements see the binding.
    bindings_.push_back(use);
    added->push_back(use);
  };
  DomBinding use;
  if (ElementUse(element, &use))
    need(use);
  for (xmlAttrPtr attribute = element->properties; attribute != nullptr;
       attribute = attribute->next) {
    if (attribute->ns != nullptr)
      need(DomBinding{attribute->ns->prefix, attribute->ns->href});
  }
}

void DomNamespaceScope::Leave() {
  // Drops declared and added bindings together. Needs a matching Enter, as back() on an empty
  // vector is undefined.
  bindings_.resize(frames_.back());
  frames_.pop_back();
}
