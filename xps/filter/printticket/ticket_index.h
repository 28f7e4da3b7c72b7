// CXDTicketIndex: a mirror of a ticket's node tree that answers the location paths of the
// merge and the scope filter in time proportional to the path, not to the ticket.
//
// A path is a list of steps from the ticket's root. A step selects the children of one
// Print Schema kind in the framework namespace and, when it carries a name, only those
// whose "name" attribute equals it exactly; a step without a name selects every child of
// its kind. A path selects what XPath would: of every node its steps reach, the first in
// document order. A name is compared as text, so it can never change what a step means.
//
// The mirror holds every child node of the tree (text and other elements as well), in
// document order, so that a walk over it meets the children the document has. It is made
// once from the root and kept true by the changes made through it: nothing else may add
// or remove nodes of the ticket while it is used.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/printticket/print_schema_node_kind.h"
#include "xps/platform/msxml/dom_interfaces.h"

struct CXDTicketStep {
  CXDTicketStep(PrintSchemaNodeKind stepKind, const WCHAR* stepName);

  PrintSchemaNodeKind kind;
  std::u16string name;  // empty: every child of the kind
  std::u16string key;   // what the index looks the step up by
};
using CXDTicketPath = std::vector<CXDTicketStep>;

// Gives a path back the length it had when the mark was made, as the scope ends: walks
// append a step for each level they go down and share one path.
class CXDTicketPathMark {
 public:
  explicit CXDTicketPathMark(CXDTicketPath* path) : path_(path), length_(path->size()) {}
  ~CXDTicketPathMark() {
    path_->erase(path_->begin() + static_cast<std::ptrdiff_t>(length_), path_->end());
  }
  CXDTicketPathMark(const CXDTicketPathMark&) = delete;
  CXDTicketPathMark& operator=(const CXDTicketPathMark&) = delete;

 private:
  CXDTicketPath* path_;
  size_t length_;
};

class CXDTicketIndex {
 public:
  struct Node {
    CXDComPtr<IXMLDOMNode> dom;
    PrintSchemaNodeKind kind = kNodeOther;  // by local name, whatever the namespace
    bool selectable = false;                // steps select it: a kind, in the framework
    std::u16string namedKey;                // the key of the named step that selects it
    Node* parent = nullptr;
    std::vector<Node*> children;  // every child node, in document order
    // The children that steps select, in document order, under the key of each step that
    // selects them: their kind, and their kind with their name.
    std::unordered_map<std::u16string, std::vector<Node*>> selected;
  };

  CXDTicketIndex() = default;
  CXDTicketIndex(const CXDTicketIndex&) = delete;
  CXDTicketIndex& operator=(const CXDTicketIndex&) = delete;

  // Mirrors root and everything below it; the empty path selects root. On failure the
  // index holds nothing.
  HRESULT Build(IXMLDOMNode* root);
  Node* Root() const { return root_; }

  // The node the path selects, or null when it selects none.
  Node* Find(const CXDTicketPath& path) const;

  // Mirrors child, just appended to the document as the last child of parent's node, with
  // everything below it.
  HRESULT Append(Node* parent, IXMLDOMNode* child);
  // Forgets node, just removed from the document.
  void Remove(Node* node);

 private:
  HRESULT AddNode(Node* parent, IXMLDOMNode* dom);
  HRESULT AddChildren(Node* node);
  static Node* FindBelow(Node* node, const CXDTicketPath& path, size_t step);

  std::deque<Node> nodes_;  // owns every node; addresses stay valid as it grows
  Node* root_ = nullptr;
};
