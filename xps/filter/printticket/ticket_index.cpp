#include "xps/filter/printticket/ticket_index.h"

#include <algorithm>

#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/print_schema_names.h"
#include "xps/filter/framework/text_functions.h"
#include "xps/filter/printticket/merge_dom_calls.h"

namespace {

// The key of the step that selects every child of a kind; a named step's key adds the
// name after a separator, so that the two forms never meet.
std::u16string KindKey(PrintSchemaNodeKind kind) {
  return std::u16string(1, static_cast<char16_t>(u'0' + kind));
}

std::u16string NamedKey(PrintSchemaNodeKind kind, const WCHAR* name) {
  std::u16string key = KindKey(kind);
  key += u'=';
  key += name;
  return key;
}

// Whether steps select the node: an element of a Print Schema kind in the framework
// namespace.
HRESULT IsSelectable(IXMLDOMNode* node, PrintSchemaNodeKind kind, bool* selectable) {
  *selectable = false;
  if (kind == kNodeOther)
    return S_OK;
  CXDBstr uri;
  RETURN_IF_FAILED(node->get_namespaceURI(uri.Put()));
  *selectable = SameText(uri.Text(), kPsfNamespace);
  return S_OK;
}

void Erase(std::vector<CXDTicketIndex::Node*>* list, const CXDTicketIndex::Node* node) {
  const auto found = std::find(list->begin(), list->end(), node);
  if (found != list->end())
    list->erase(found);
}

}  // namespace

CXDTicketStep::CXDTicketStep(PrintSchemaNodeKind stepKind, const WCHAR* stepName)
    : kind(stepKind), name(stepName != nullptr ? stepName : u"") {
  key = name.empty() ? KindKey(kind) : NamedKey(kind, name.c_str());
}

HRESULT CXDTicketIndex::Build(IXMLDOMNode* root) {
  if (root == nullptr)
    return E_POINTER;
  nodes_.clear();
  nodes_.emplace_back();
  root_ = &nodes_.back();
  root_->dom = root;
  HRESULT hr = GetPrintSchemaNodeKind(root, &root_->kind);
  if (SUCCEEDED(hr))
    hr = AddChildren(root_);
  // A mirror made half-way mirrors nothing.
  if (FAILED(hr))
    root_ = nullptr;
  return hr;
}

HRESULT CXDTicketIndex::AddChildren(Node* node) {
  HRESULT result = S_OK;
  RETURN_IF_FAILED(ForEachChild(node->dom, [&](IXMLDOMNode* child) {
    result = AddNode(node, child);
    return SUCCEEDED(result);
  }));
  return result;
}

HRESULT CXDTicketIndex::AddNode(Node* parent, IXMLDOMNode* dom) {
  PrintSchemaNodeKind kind = kNodeOther;
  RETURN_IF_FAILED(GetPrintSchemaNodeKind(dom, &kind));
  bool selectable = false;
  RETURN_IF_FAILED(IsSelectable(dom, kind, &selectable));
  CXDBstr name;
  if (selectable)
    RETURN_IF_FAILED(GetNameAttribute(dom, &name));

  nodes_.emplace_back();
  Node* node = &nodes_.back();
  node->dom = dom;
  node->kind = kind;
  node->selectable = selectable;
  node->parent = parent;
  parent->children.push_back(node);
  if (selectable) {
    parent->selected[KindKey(kind)].push_back(node);
    // An empty name is never asked for: a step without a name selects by kind alone.
    if (name.Length() > 0) {
      node->namedKey = NamedKey(kind, name.Text());
      parent->selected[node->namedKey].push_back(node);
    }
  }
  return AddChildren(node);
}

HRESULT CXDTicketIndex::Append(Node* parent, IXMLDOMNode* child) {
  if (parent == nullptr || child == nullptr)
    return E_POINTER;
  return AddNode(parent, child);
}

void CXDTicketIndex::Remove(Node* node) {
  Node* parent = node != nullptr ? node->parent : nullptr;
  if (parent == nullptr)
    return;
  Erase(&parent->children, node);
  if (node->selectable) {
    Erase(&parent->selected[KindKey(node->kind)], node);
    if (!node->namedKey.empty())
      Erase(&parent->selected[node->namedKey], node);
  }
  node->parent = nullptr;
}

CXDTicketIndex::Node* CXDTicketIndex::Find(const CXDTicketPath& path) const {
  if (root_ == nullptr)
    return nullptr;
  return FindBelow(root_, path, 0);
}

// Depth first over the nodes each step selects, in document order: the first node found
// for the last step is the first in document order, since the subtrees of siblings follow
// each other in the document.
CXDTicketIndex::Node* CXDTicketIndex::FindBelow(Node* node,
                                                const CXDTicketPath& path,
                                                size_t step) {
  if (step == path.size())
    return node;
  const auto found = node->selected.find(path[step].key);
  if (found == node->selected.end())
    return nullptr;
  for (Node* candidate : found->second) {
    if (Node* match = FindBelow(candidate, path, step + 1))
      return match;
  }
  return nullptr;
}
