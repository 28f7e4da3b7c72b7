// One libxml2 document and everything its nodes may still point to.
//
// DOM wrappers hold raw pointers into the tree, so nothing a wrapper can reach is freed
// before the tree: nodes taken out of the tree (removed, replaced, created and never
// attached) are kept as detached roots, and namespace records taken out of a declaration
// list are kept as retired records, because nodes keep their namespace for life.
#pragma once

#include <libxml/tree.h>

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "xps/platform/msxml/dom_settings.h"

struct IXMLDOMDocument2;

class DomTree {
 public:
  // An empty document.
  explicit DomTree(std::shared_ptr<DomSettings> settings);
  // Takes ownership of a parsed document.
  DomTree(std::shared_ptr<DomSettings> settings, xmlDocPtr document);
  ~DomTree();
  DomTree(const DomTree&) = delete;
  DomTree& operator=(const DomTree&) = delete;

  xmlDocPtr document() const { return document_; }
  const DomSettings& settings() const { return *settings_; }

  // The document object that shows this tree, so that the document node is answered by
  // that object; null once the object has moved to another tree or is gone.
  IXMLDOMDocument2* owner() const { return owner_; }
  void set_owner(IXMLDOMDocument2* owner) { owner_ = owner; }

  // A node that has no parent now (created, removed, replaced); freed with the tree
  // unless it has a parent again by then.
  void KeepDetached(xmlNodePtr node);
  // A namespace record that is in no declaration list (retired, or the namespace of a
  // created attribute not yet attached); freed after every node.
  void KeepRecord(xmlNsPtr record);
  // The record moved into an element's declaration list, which now owns it.
  void ReleaseRecord(xmlNsPtr record);
  // Takes a declaration out of its element's list and keeps the record.
  void RetireDeclaration(xmlNodePtr element, xmlNsPtr declaration);

  // The position of an attribute or declaration added now (see dom_item.h).
  uintptr_t NextOrder() { return ++last_order_; }

 private:
  std::shared_ptr<DomSettings> settings_;
  xmlDocPtr document_ = nullptr;
  IXMLDOMDocument2* owner_ = nullptr;
  std::unordered_set<xmlNodePtr> detached_;
  std::vector<xmlNsPtr> records_;
  uintptr_t last_order_;
};
