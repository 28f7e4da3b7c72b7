#include "xps/platform/msxml/dom_tree.h"

#include <algorithm>
#include <limits>

namespace {

// Parsed attributes are numbered from 1 in document order; numbers for attributes added
// later start far above them.
constexpr uintptr_t kFirstAddedOrder = std::numeric_limits<uintptr_t>::max() >> 3;

}  // namespace

DomTree::DomTree(std::shared_ptr<DomSettings> settings)
    : DomTree(std::move(settings), xmlNewDoc(BAD_CAST "1.0")) {}

DomTree::DomTree(std::shared_ptr<DomSettings> settings, xmlDocPtr document)
    : settings_(std::move(settings)), document_(document), last_order_(kFirstAddedOrder) {}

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
