#include "xps/filter/printticket/ticket_merger.h"

#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/printticket/merge_dom_calls.h"
#include "xps/filter/printticket/merge_result_codes.h"

HRESULT CXDTicketMerger::Merge(IXMLDOMDocument2* delta) {
  if (delta == nullptr)
    return E_POINTER;
  try {
    // The delta side gives the delta's own prefixes and root.
    CXDTicketMerger deltaTicket(delta);
    CXDComPtr<IXMLDOMNode> baseRoot;
    CXDComPtr<IXMLDOMNode> deltaRoot;
    RETURN_IF_FAILED(GetTicketRoot(baseRoot.Put()));
    RETURN_IF_FAILED(deltaTicket.GetTicketRoot(deltaRoot.Put()));

    // The delta is walked once; each of its nodes is looked up in the base's index.
    delta_ = &deltaTicket;
    bool hasChildren = false;
    CXDTicketPath path;
    const HRESULT hr = MergeChildren(deltaRoot, &path, &hasChildren);
    delta_ = nullptr;
    return hr;
  } catch (...) {
    delta_ = nullptr;
    return HresultFromCaughtException();
  }
}

HRESULT CXDTicketMerger::MergeChildren(IXMLDOMNode* delta, CXDTicketPath* path, bool* hasChildren) {
  *hasChildren = false;
  VARIANT_BOOL answer = VARIANT_FALSE;
  const HRESULT hr = delta->hasChildNodes(&answer);
  if (FAILED(hr) || answer == VARIANT_FALSE)
    return hr;
  *hasChildren = true;

  HRESULT result = S_OK;
  RETURN_IF_FAILED(ForEachChild(delta, [&](IXMLDOMNode* child) {
    result = MergeNode(child, path);
    // A child without a place in the base: the caller places this node whole.
    return SUCCEEDED(result) && result != MERGE_NOT_FOUND;
  }));
  return result;
}

HRESULT CXDTicketMerger::MergeNode(IXMLDOMNode* delta, CXDTicketPath* path) {
  PrintSchemaNodeKind kind = kNodeOther;
  RETURN_IF_FAILED(GetPrintSchemaNodeKind(delta, &kind));
  if (kind == kNodeOther)
    return S_OK;

  CXDBstr name;
  if (kind != kNodeValue)
    RETURN_IF_FAILED(GetNameAttribute(delta, &name));
  // path leads to the base node of the delta's parent; with the delta's own step added,
  // to the delta's own place.
  HRESULT result = S_OK;
  {
    const CXDTicketPathMark parentOnly(path);
    RETURN_IF_FAILED(AppendPathStep(name.Text(), kind, path));
    result = MergeIntoPlace(delta, kind, path);
    RETURN_IF_FAILED(result);
  }

  if (result != MERGE_NOT_FOUND)
    return result;
  if (kind == kNodeOption || kind == kNodeParameterRef) {
    return ReplaceChoice(delta, kind, path);
  }
  Node* baseParent = nullptr;
  result = FindNodeByPath(*path, &baseParent);
  if (result != MERGE_FOUND)
    return result;
  return AppendCopy(delta, baseParent);
}

HRESULT CXDTicketMerger::MergeIntoPlace(IXMLDOMNode* delta,
                                        PrintSchemaNodeKind kind,
                                        CXDTicketPath* path) {
  // Children first: only what they cannot place is placed here.
  bool hasChildren = false;
  HRESULT result = MergeChildren(delta, path, &hasChildren);
  RETURN_IF_FAILED(result);
  if (hasChildren && kind != kNodeValue)
    return result;

  Node* base = nullptr;
  result = FindNodeByPath(*path, &base);
  RETURN_IF_FAILED(result);
  if (result != MERGE_FOUND || kind != kNodeValue)
    return result;
  result = CompareValueNodes(base->dom, delta, delta_);
  RETURN_IF_FAILED(result);
  if (result != MERGE_DIFFERENT)
    return result;
  // The delta's Value replaces the base's, as the parent's last child.
  Node* parent = base->parent;
  RemoveIndexedNode(base);
  return AppendCopy(delta, parent);
}

HRESULT CXDTicketMerger::ReplaceChoice(IXMLDOMNode* delta,
                                       PrintSchemaNodeKind kind,
                                       CXDTicketPath* parentPath) {
  Node* baseParent = nullptr;
  const HRESULT found = FindNodeByPath(*parentPath, &baseParent);
  if (found != MERGE_FOUND)
    return found;

  const HRESULT removed = RemoveFirstChild(parentPath, kind);
  RETURN_IF_FAILED(removed);
  if (removed == MERGE_NOT_FOUND) {
    // A base feature without an Option takes no Option here: the delta's feature is then
    // placed whole by the caller.
    if (kind == kNodeOption)
      return MERGE_NOT_FOUND;
    // A reference in place of a value: the base's Value goes, so that one scored property
    // of the name remains and reads give the delta's parameter.
    RETURN_IF_FAILED(RemoveFirstChild(parentPath, kNodeValue));
  }
  return AppendCopy(delta, baseParent);
}

HRESULT CXDTicketMerger::RemoveFirstChild(CXDTicketPath* parentPath, PrintSchemaNodeKind kind) {
  const CXDTicketPathMark parentOnly(parentPath);
  RETURN_IF_FAILED(AppendPathStep(nullptr, kind, parentPath));
  Node* child = nullptr;
  const HRESULT found = FindNodeByPath(*parentPath, &child);
  if (found != MERGE_FOUND)
    return found;
  // A failed removal is passed over: the delta's node is added all the same.
  RemoveIndexedNode(child);
  return MERGE_FOUND;
}
