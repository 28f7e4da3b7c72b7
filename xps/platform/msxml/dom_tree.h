// One libxml2 document and everything its nodes may still point to.
//
// Node objects hold raw pointers into the tree, so nothing an object can reach is freed
// before the tree: nodes taken out of the tree (removed, replaced, created and never
// attached) are kept as detached roots, and declaration records taken out of an
// element's list are kept as retired records. Every element and attribute names its
// namespace by a record of the tree's own (Namespace), never by a declaration, so a node
// keeps its namespace for life whatever happens to the declarations. A tree is used from
// one thread at a time, as an MSXML document is.
#pragma once

#include <libxml/tree.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "xps/platform/msxml/dom_settings.h"

struct IXMLDOMDocument2;
struct IXMLDOMNode;

// A namespace record as libxml2 frees it (xmlFreeNs), in no list yet; prefix null for the
// default namespace. Null when out of memory. Unlike xmlNewNs it also makes the record of
// the xml prefix, which a declaration "xmlns:xml" needs.
xmlNsPtr NewNamespaceRecord(const xmlChar* prefix, const xmlChar* uri);

class DomTree {
 public:
  // An empty document of the document object owner.
  DomTree(std::shared_ptr<DomSettings> settings, IXMLDOMDocument2* owner);
  // Takes ownership of a parsed document; its elements and attributes are given the
  // tree's namespace records.
  DomTree(std::shared_ptr<DomSettings> settings, IXMLDOMDocument2* owner, xmlDocPtr document);
  ~DomTree();
  DomTree(const DomTree&) = delete;
  DomTree& operator=(const DomTree&) = delete;

  xmlDocPtr document() const { return document_; }
  const DomSettings& settings() const { return *settings_; }

  // The document object that made the tree. Every object that holds the tree also holds
  // a reference on it (DomTreeHold), so it outlives them all.
  IXMLDOMDocument2* owner() const { return owner_; }
  // Whether the owner still shows this tree, and so answers for its document node; false
  // once it has loaded another.
  bool shown() const { return shown_; }
  void set_shown(bool shown) { shown_ = shown; }

  // The record of namespace uri under prefix (null: the default namespace) that elements
  // and attributes point to: one per pair, never changed, freed with the tree. Null when
  // out of memory.
  xmlNsPtr Namespace(const xmlChar* prefix, const xmlChar* uri);

  // A node that has no parent now (created, removed, replaced); freed with the tree
  // unless it has a parent again by then.
  void KeepDetached(xmlNodePtr node);
  // A declaration record that is in no element's list (retired, or created and not yet
  // attached); freed after every node.
  void KeepRecord(xmlNsPtr record);
  // The record moved into an element's declaration list, which now owns it.
  void ReleaseRecord(xmlNsPtr record);
  // Takes a declaration out of its element's list and keeps the record.
  void RetireDeclaration(xmlNodePtr element, xmlNsPtr declaration);

  // The position of an attribute or declaration added now (see dom_item.h).
  uintptr_t NextOrder() { return ++last_order_; }

  // The one node object of an item, so that a node answers with one identity while its
  // object lives: keyed by the item's node, or by its record for a declaration. Objects
  // add themselves when made and remove themselves when they go.
  IXMLDOMNode* FindObject(const void* key) const;
  void AddObject(const void* key, IXMLDOMNode* object);
  void RemoveObject(const void* key);

 private:
  void AdoptNamespaces(xmlNodePtr element);
  void AdoptNamespace(xmlNsPtr* use);

  std::shared_ptr<DomSettings> settings_;
  IXMLDOMDocument2* const owner_;
  xmlDocPtr document_ = nullptr;
  bool shown_ = true;
  std::unordered_map<std::string, xmlNsPtr> namespaces_;
  std::unordered_set<xmlNodePtr> detached_;
  std::vector<xmlNsPtr> records_;
  std::unordered_map<const void*, IXMLDOMNode*> objects_;
  uintptr_t last_order_;
};
