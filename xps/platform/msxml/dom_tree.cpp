#include "xps/platform/msxml/dom_tree.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Parsed attributes are numbered from 1 in document order; numbers for attributes added
// later start far above them.
constexpr uintptr_t kFirstAddedOrder = std::numeric_limits<uintptr_t>::max() >> 3;

std::string NamespaceKey(const xmlChar* prefix, const xmlChar* uri) {
  // A prefix is never empty, so "" stands for the default namespace; the separator
  // cannot appear in either.
  std::string key = prefix != nullptr ? reinterpret_cast<const char*>(prefix) : "";
  key += '\n';
  key += reinterpret_cast<const char*>(uri);
  return key;
}

}  // namespace

xmlNsPtr NewNamespaceRecord(const xmlChar* prefix, const xmlChar* uri) {
  auto* record = static_cast<xmlNsPtr>(xmlMalloc(sizeof(xmlNs)));
  if (record == nullptr)
    return nullptr;
  std::memset(record, 0, sizeof(xmlNs));
  record->type = XML_LOCAL_NAMESPACE;
  record->href = xmlStrdup(uri != nullptr ? uri : BAD_CAST "");
  record->prefix = prefix != nullptr ? xmlStrdup(prefix) : nullptr;
  if (record->href == nullptr || (prefix != nullptr && record->prefix == nullptr)) {
    xmlFreeNs(record);
    return nullptr;
  }
  return record;
}

DomTree::DomTree(std::shared_ptr<DomSettings> settings, IXMLDOMDocument2* owner)
    : DomTree(std::move(settings), owner, xmlNewDoc(BAD_CAST "1.0")) {}

DomTree::DomTree(std::shared_ptr<DomSettings> settings, IXMLDOMDocument2* owner, xmlDocPtr document)
    : settings_(std::move(settings)),
      owner_(owner),
      document_(document),
      last_order_(kFirstAddedOrder) {
  if (document_ != nullptr)
    AdoptNamespaces(xmlDocGetRootElement(document_));
}

DomTree::~DomTree() {
  // Detached roots first, found before any is freed (a kept node may lie inside another
  // detached subtree), and before the document: freeing a node looks at its dictionary.
  std::vector<xmlNodePtr> roots;
  for (xmlNodePtr node : detached_) {
    if (node->parent == nullptr)
      roots.push_back(node);
  }
  for (xmlNodePtr root : roots)
    xmlFreeNode(root);
  xmlFreeDoc(document_);
  for (xmlNsPtr record : records_) {
    record->next = nullptr;
    xmlFreeNs(record);
  }
  for (const auto& entry : namespaces_)
    xmlFreeNs(entry.second);
}

void DomTree::AdoptNamespaces(xmlNodePtr element) {
  // libxml2 points each use at the declaration in scope; the tree's records take their
  // place. Parsed markup nests no deeper than the parser allows.
  for (; element != nullptr; element = element->next) {
    if (element->type != XML_ELEMENT_NODE)
      continue;
    AdoptNamespace(&element->ns);
    for (xmlAttrPtr attribute = element->properties; attribute != nullptr;
         attribute = attribute->next) {
      AdoptNamespace(&attribute->ns);
    }
    AdoptNamespaces(element->children);
  }
}

void DomTree::AdoptNamespace(xmlNsPtr* use) {
  // Out of memory the use stays on its declaration, which is as right until that changes.
  if (*use == nullptr)
    return;
  xmlNsPtr own = Namespace((*use)->prefix, (*use)->href);
  if (own != nullptr)
    *use = own;
}

xmlNsPtr DomTree::Namespace(const xmlChar* prefix, const xmlChar* uri) {
  const std::string key = NamespaceKey(prefix, uri);
  const auto found = namespaces_.find(key);
  if (found != namespaces_.end())
    return found->second;
  xmlNsPtr record = NewNamespaceRecord(prefix, uri);
  if (record != nullptr)
    namespaces_.emplace(key, record);
  return record;
}

void DomTree::KeepDetached(xmlNodePtr node) {
  detached_.insert(node);
}

void DomTree::KeepRecord(xmlNsPtr record) {
  records_.push_back(record);
}

void DomTree::ReleaseRecord(xmlNsPtr record) {
  records_.erase(std::remove(records_.begin(), records_.end(), record), records_.end());
}

void DomTree::RetireDeclaration(xmlNodePtr element, xmlNsPtr declaration) {
  for (xmlNsPtr* link = &element->nsDef; *link != nullptr; link = &(*link)->next) {
    if (*link == declaration) {
      *link = declaration->next;
      declaration->next = nullptr;
      KeepRecord(declaration);
      return;
    }
  }
}

IXMLDOMNode* DomTree::FindObject(const void* key) const {
  const auto found = objects_.find(key);
  return found != objects_.end() ? found->second : nullptr;
}

void DomTree::AddObject(const void* key, IXMLDOMNode* object) {
  objects_[key] = object;
}

void DomTree::RemoveObject(const void* key) {
  objects_.erase(key);
}
