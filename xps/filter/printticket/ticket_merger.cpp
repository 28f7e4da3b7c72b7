#include "xps/filter/printticket/ticket_merger.h"

#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/exception.h"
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
    CXDBstr rootName;
    RETURN_IF_FAILED(baseRoot->get_nodeName(rootName.Put()));
    CXDWideString path(u"/");
    path.Append(rootName.Text());

    delta_ = &deltaTicket;
    bool hasChildren = false;
    const HRESULT hr = MergeChildren(deltaRoot, path, &hasChildren);
    delta_ = nullptr;
    return hr;
  } catch (...) {
    delta_ = nullptr;
    return HresultFromCaughtException();
  }
}

HRESULT CXDTicketMerger::MergeChildren(IXMLDOMNode* delta,
                                       const CXDWideString& path,
                                       bool* hasChildren) {
  *hasChildren = false;
  VARIANT_BOOL answer = VARIANT_FALSE;
  const HRESULT hr = delta->hasChildNodes(&answer);
  if (FAILED(hr) || answer == VARIANT_FALSE)
    return hr;
  *hasChildren = true;

  CXDComPtr<IXMLDOMNodeList> children;
  RETURN_IF_FAILED(delta->get_childNodes(children.Put()));
  LONG count = 0;
  RETURN_IF_FAILED(children->get_length(&count));
  HRESULT result = S_OK;
  for (LONG i = 0; i < count; ++i) {
    CXDComPtr<IXMLDOMNode> child;
    RETURN_IF_FAILED(children->get_item(i, child.Put()));
    if (!child)
      continue;
    result = MergeNode(child, path);
    // A child without a place in the base: the caller places this node whole.
    if (FAILED(result) || result == MERGE_NOT_FOUND)
      break;
  }
  return result;
}

HRESULT CXDTicketMerger::MergeNode(IXMLDOMNode* delta, const CXDWideString& parentPath) {
  PrintSchemaNodeKind kind = kNodeOther;
  RETURN_IF_FAILED(GetPrintSchemaNodeKind(delta, &kind));
  if (kind == kNodeOther)
    return S_OK;

  CXDBstr name;
  if (kind != kNodeValue)
    RETURN_IF_FAILED(GetNameAttribute(delta, &name));
  CXDWideString path(parentPath);
  RETURN_IF_FAILED(AppendPathStep(name.Text(), kind, &path));

  // Children first: only what they cannot place is placed here.
  bool hasChildren = false;
  HRESULT result = MergeChildren(delta, path, &hasChildren);
  RETURN_IF_FAILED(result);

  if (!hasChildren || kind == kNodeValue) {
    CXDComPtr<IXMLDOMNode> base;
    result = FindNodeByPath(base.Put(), path.GetBuffer());
    RETURN_IF_FAILED(result);
    if (result == MERGE_FOUND && kind == kNodeValue) {
      result = CompareValueNodes(base, delta, delta_);
      RETURN_IF_FAILED(result);
      if (result == MERGE_DIFFERENT) {
        // The delta's Value replaces the base's, as the parent's last child.
        CXDComPtr<IXMLDOMNode> parent;
        const HRESULT hr = base->get_parentNode(parent.Put());
        if (FAILED(hr))
          return hr;
        if (parent) {
          RemoveNode(base);
          result = CopyNodeInto(delta, parent);
        }
      }
    }
  }

  if (result != MERGE_NOT_FOUND)
    return result;
  if (kind == kNodeOption || kind == kNodeParameterRef) {
    return ReplaceChoice(delta, kind, parentPath);
  }
  CXDComPtr<IXMLDOMNode> baseParent;
  result = FindNodeByPath(baseParent.Put(), parentPath.GetBuffer());
  if (result != MERGE_FOUND)
    return result;
  return CopyNodeInto(delta, baseParent);
}

HRESULT CXDTicketMerger::ReplaceChoice(IXMLDOMNode* delta,
                                       PrintSchemaNodeKind kind,
                                       const CXDWideString& parentPath) {
  CXDComPtr<IXMLDOMNode> baseParent;
  const HRESULT found = FindNodeByPath(baseParent.Put(), parentPath.GetBuffer());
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
  return CopyNodeInto(delta, baseParent);
}

HRESULT CXDTicketMerger::RemoveFirstChild(const CXDWideString& parentPath,
                                          PrintSchemaNodeKind kind) {
  CXDWideString path(parentPath);
  RETURN_IF_FAILED(AppendPathStep(nullptr, kind, &path));
  CXDComPtr<IXMLDOMNode> child;
  const HRESULT found = FindNodeByPath(child.Put(), path.GetBuffer());
  if (found != MERGE_FOUND)
    return found;
  // A failed removal is passed over: the delta's node is added all the same.
  RemoveNode(child);
  return MERGE_FOUND;
}
