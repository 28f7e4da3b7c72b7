/*
 * Finds, compares, copies and removes nodes of one ticket while keeping its DOM tree and its
 * CXDTicketIndex in step. The index is built at the first lookup, or taken over if another object
 * has already filled it, and paths made by AppendPathStep are then answered from it. Changes go to
 * the document first and to the index after, through AppendCopy and RemoveIndexedNode;
 * CopyNodeInto alone changes the document without telling the index.
 */
#include "xps/filter/printticket/ticket_merge_base.h"

#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/print_schema_names.h"
#include "xps/filter/framework/text_functions.h"
#include "xps/filter/printticket/merge_dom_calls.h"
#include "xps/filter/printticket/merge_result_codes.h"

namespace {

bool IsNull(const VARIANT& value) {
  return value.vt == VT_NULL || value.vt == VT_EMPTY;
}

// Two absent values are equal, and an absent one differs from any present one. Only strings are
// compared by content: two values of another type count as different even when they hold the same
// number.
bool SameVariant(const VARIANT& a, const VARIANT& b) {
  if (IsNull(a) || IsNull(b))
    return IsNull(a) && IsNull(b);
  if (a.vt != b.vt)
    return false;
  if (a.vt == VT_BSTR)
    return SameText(a.bstrVal, b.bstrVal);
  return false;
}

}  // namespace

// A caller that passes an index shares it and must keep it alive as long as this object; with null
// the object uses its own. The type attribute's name is built once, from the xsi prefix of this
// ticket.
CXDTicketMergeBase::CXDTicketMergeBase(IXMLDOMDocument2* ticket, CXDTicketIndex* index)
    : CXDPrintSchemaDom(kPrintTicketElement, ticket),
      index_(index != nullptr ? index : &ownIndex_) {
  xsiTypeName_ = CXDBstr::Concat(XsiPrefix(), kTypeAttribute);
}

CXDTicketMergeBase::~CXDTicketMergeBase() = default;

HRESULT CXDTicketMergeBase::GetTicketRoot(IXMLDOMNode** root) {
  if (root == nullptr)
    return E_POINTER;
  *root = nullptr;
  CXDBstr path = CXDBstr::Concat(u"/", PsfPrefix(), kPrintTicketElement);
  const HRESULT hr = SelectSingleNode(path.Text(), root);
  RETURN_IF_FAILED(hr);
  // A selection that matches nothing succeeds with a null node, so it is turned into a failure
  // here.
  return *root != nullptr ? S_OK : E_FAIL;
}

HRESULT CXDTicketMergeBase::IndexTicket() {
  CXDComPtr<IXMLDOMNode> root;
  RETURN_IF_FAILED(GetTicketRoot(root.Put()));
  // A shared index that already has a root is used as it is; building is only for the first user.
  if (index_->Root() == nullptr)
    RETURN_IF_FAILED(index_->Build(root));
  // A path starts at the root by its own name, in the ticket's selection namespaces: a
  // root named under another prefix of the framework namespace cannot be found so.
  CXDBstr name;
  RETURN_IF_FAILED(root->get_nodeName(name.Put()));
  CXDBstr start = CXDBstr::Concat(u"/", name.Text());
  CXDComPtr<IXMLDOMNode> selected;
  rootSelection_ = SelectSingleNode(start.Text(), selected.Put());
  if (rootSelection_ == S_OK && !selected)
    rootSelection_ = S_FALSE;
  // Set only at the end, so a failed attempt is repeated at the next lookup. A failed selection of
  // the root does not count as one: its code stays in rootSelection_ for FindNodeByPath to return.
  indexed_ = true;
  return S_OK;
}

HRESULT CXDTicketMergeBase::GetIndexedRoot(Node** root) {
  if (root == nullptr)
    return E_POINTER;
  *root = nullptr;
  if (!indexed_)
    RETURN_IF_FAILED(IndexTicket());
  *root = index_->Root();
  return S_OK;
}

// Features, properties, parameter inits and scored properties need a name; options and parameter
// refs may go without, which selects every child of the kind. A value's name is dropped, so
// kNodeValue with "x" gives a nameless step. On an error the path is left unchanged.
HRESULT CXDTicketMergeBase::AppendPathStep(const WCHAR* name,
                                           PrintSchemaNodeKind kind,
                                           CXDTicketPath* path) const {
  if (path == nullptr)
    return E_POINTER;
  const bool named = name != nullptr && name[0] != 0;
  switch (kind) {
    case kNodeFeature:
    case kNodeProperty:
    case kNodeParameterInit:
    case kNodeScoredProperty:
      if (!named)
        return E_INVALIDARG;
      break;
    case kNodeOption:
    case kNodeParameterRef:
      break;
    case kNodeValue:
      name = nullptr;
      break;
    default:
      return E_INVALIDARG;
  }
  path->emplace_back(kind, name);
  return S_OK;
}

HRESULT CXDTicketMergeBase::FindNodeByPath(const CXDTicketPath& path, Node** node) {
  if (node != nullptr)
    *node = nullptr;
  Node* root = nullptr;
  RETURN_IF_FAILED(GetIndexedRoot(&root));
  RETURN_IF_FAILED(rootSelection_);
  // S_FALSE passes the check above, so a root that cannot be selected by its own name makes each
  // path answer MERGE_NOT_FOUND rather than an error.
  Node* found = rootSelection_ == S_OK ? index_->Find(path) : nullptr;
  if (found == nullptr)
    return MERGE_NOT_FOUND;
  if (node != nullptr)
    *node = found;
  return MERGE_FOUND;
}

HRESULT CXDTicketMergeBase::GetValueTextAndType(IXMLDOMNode* node,
                                                CXDBstr* text,
                                                CXDVariant* type) {
  if (node == nullptr || text == nullptr || type == nullptr)
    return E_POINTER;
  RETURN_IF_FAILED(node->get_text(text->Put()));
  CXDComPtr<IXMLDOMElement> element;
  RETURN_IF_FAILED(QueryElement(node, &element));
  // A missing attribute gives S_FALSE and a null variant, which still counts as success;
  // SameVariant handles the null.
  return element->getAttribute(xsiTypeName_.Get(), type->Put());
}

HRESULT CXDTicketMergeBase::CompareValueNodes(IXMLDOMNode* base,
                                              IXMLDOMNode* delta,
                                              CXDTicketMergeBase* deltaTicket) {
  if (base == nullptr || delta == nullptr || deltaTicket == nullptr)
    return E_POINTER;
  CXDBstr baseText;
  CXDBstr deltaText;
  CXDVariant baseType;
  CXDVariant deltaType;
  RETURN_IF_FAILED(GetValueTextAndType(base, &baseText, &baseType));
  // The delta's value is read through its own ticket object, because the xsi prefix may differ
  // between the two.
  RETURN_IF_FAILED(deltaTicket->GetValueTextAndType(delta, &deltaText, &deltaType));
  const bool same =
      SameText(baseText.Text(), deltaText.Text()) && SameVariant(baseType.Get(), deltaType.Get());
  return same ? MERGE_SAME : MERGE_DIFFERENT;
}

HRESULT CXDTicketMergeBase::CopyNodeInto(IXMLDOMNode* delta,
                                         IXMLDOMNode* baseParent,
                                         IXMLDOMNode** copied) {
  if (copied != nullptr)
    *copied = nullptr;
  if (delta == nullptr)
    return S_OK;
  if (baseParent == nullptr)
    return E_POINTER;
  PrintSchemaNodeKind kind = kNodeOther;
  RETURN_IF_FAILED(GetPrintSchemaNodeKind(delta, &kind));
  if (kind == kNodeOther)
    return S_OK;

  CXDComPtr<IXMLDOMElement> source;
  RETURN_IF_FAILED(QueryElement(delta, &source));
  // The copy takes this ticket's framework prefix, whatever prefix the delta's element had.
  // Attributes below keep their qualified names.
  CXDBstr elementName = CXDBstr::Concat(PsfPrefix(), PrintSchemaElementName(kind));
  CXDComPtr<IXMLDOMElement> copy;
  RETURN_IF_FAILED(CreateElement(elementName.Text(), kPsfNamespace, copy.Put()));
  if (!copy)
    return E_FAIL;

  // Attributes and children that cannot be copied are left out; the element itself counts.
  std::vector<CXDAttributeSnapshot> attributes;
  if (SUCCEEDED(SnapshotAttributes(delta, &attributes))) {
    for (const CXDAttributeSnapshot& attribute : attributes) {
      SetAttributeText(copy, attribute.qualifiedName.Text(), attribute.value.Text());
    }
  }
  if (kind == kNodeValue) {
    CXDBstr text;
    if (SUCCEEDED(delta->get_text(text.Put())) && !text.IsNull()) {
      // Setting the text replaces everything below the element, so it has to come before the
      // children are copied.
      RETURN_IF_FAILED(copy->put_text(text.Get()));
    }
  }
  CopyChildrenInto(delta, copy);
  // The copy joins the document only once it is filled, so an earlier failure leaves the base
  // unchanged. It becomes the last child, as the index's Append requires.
  const HRESULT appended = baseParent->appendChild(copy, nullptr);
  if (SUCCEEDED(appended) && copied != nullptr)
    *copied = CXDComPtr<IXMLDOMNode>(copy.Get()).Detach();
  return appended;
}

HRESULT CXDTicketMergeBase::CopyChildrenInto(IXMLDOMNode* delta, IXMLDOMNode* element) {
  if (delta == nullptr || element == nullptr)
    return E_POINTER;
  // Calls CopyNodeInto for each child, which comes back here for the level below. The callback
  // returns true whatever the copy gave, so one failed child does not stop its siblings.
  return ForEachChild(delta, [&](IXMLDOMNode* child) {
    CopyNodeInto(child, element);
    return true;
  });
}

HRESULT CXDTicketMergeBase::AppendCopy(IXMLDOMNode* delta, Node* baseParent) {
  if (baseParent == nullptr)
    return E_POINTER;
  CXDComPtr<IXMLDOMNode> copy;
  const HRESULT appended = CopyNodeInto(delta, baseParent->dom, copy.Put());
  RETURN_IF_FAILED(appended);
  // No copy means the delta node was null or of no Print Schema kind, and there is nothing to
  // index. One Append covers the whole subtree, which is why the recursive copying leaves the
  // index alone.
  if (copy)
    RETURN_IF_FAILED(index_->Append(baseParent, copy));
  return appended;
}

HRESULT CXDTicketMergeBase::RemoveIndexedNode(Node* node) {
  if (node == nullptr)
    return E_POINTER;
  const HRESULT hr = RemoveNode(node->dom);
  // The index forgets the node only when the document really lost it; after any other result both
  // still hold it.
  if (hr == S_OK)
    index_->Remove(node);
  return hr;
}
