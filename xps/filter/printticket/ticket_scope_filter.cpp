#include "xps/filter/printticket/ticket_scope_filter.h"

#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/text_functions.h"
#include "xps/filter/printticket/merge_dom_calls.h"
#include "xps/filter/printticket/merge_result_codes.h"

namespace {

constexpr int kScopeNone = 0;
constexpr int kScopeDocument = 2;
constexpr int kScopePage = 3;

}  // namespace

CXDTicketScopeFilter::CXDTicketScopeFilter(IXMLDOMDocument2* ticket)
    : CXDTicketMergeBase(ticket), jobMark_(u":Job"), documentMark_(u":Document") {}

HRESULT CXDTicketScopeFilter::Filter(TicketLevel scope) {
  if (scope != kTicketLevelDocument && scope != kTicketLevelPage)
    return S_OK;
  try {
    SetScope(scope);
    CXDComPtr<IXMLDOMNode> root;
    RETURN_IF_FAILED(GetTicketRoot(root.Put()));
    CXDBstr rootName;
    RETURN_IF_FAILED(root->get_nodeName(rootName.Put()));
    CXDWideString path(u"/");
    path.Append(rootName.Text());
    return FilterChildren(root, path);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

void CXDTicketScopeFilter::SetScope(TicketLevel scope) {
  switch (scope) {
    case kTicketLevelDocument:
      scopeCode_ = kScopeDocument;
      break;
    case kTicketLevelPage:
      scopeCode_ = kScopePage;
      break;
    default:
      scopeCode_ = kScopeNone;
      break;
  }
}

bool CXDTicketScopeFilter::IsNameInScope(const WCHAR* value) const {
  if (value == nullptr)
    return true;
  // The mark must follow a prefix: "psk:JobCopies" is a job name, ":Job" alone is none.
  const auto marked = [value](const CXDBstr& mark) {
    return FindSubstring(value, mark.Text(), 0) > 0;
  };
  if (scopeCode_ == kScopeDocument)
    return !marked(jobMark_);
  if (scopeCode_ == kScopePage)
    return !marked(jobMark_) && !marked(documentMark_);
  return true;
}

HRESULT CXDTicketScopeFilter::FilterChildren(IXMLDOMNode* node, const CXDWideString& path) {
  CXDComPtr<IXMLDOMNodeList> children;
  RETURN_IF_FAILED(node->get_childNodes(children.Put()));
  if (!children)
    return S_OK;
  LONG count = 0;
  RETURN_IF_FAILED(children->get_length(&count));
  HRESULT result = S_OK;
  // The list is live: after a removal the child that moved into the removed place is
  // visited next.
  for (LONG i = 0; i < count; ++i) {
    CXDComPtr<IXMLDOMNode> child;
    RETURN_IF_FAILED(children->get_item(i, child.Put()));
    if (!child)
      break;
    LONG removed = 0;
    result = FilterNode(child, path, &removed);
    if (removed > 0) {
      count = count > removed ? count - removed : 0;
      i = i - removed < -1 ? -1 : i - removed;
    }
  }
  return result;
}

HRESULT CXDTicketScopeFilter::FilterNode(IXMLDOMNode* node,
                                         const CXDWideString& path,
                                         LONG* removed) {
  PrintSchemaNodeKind kind = kNodeOther;
  RETURN_IF_FAILED(GetPrintSchemaNodeKind(node, &kind));
  if (kind == kNodeOther)
    return S_OK;

  std::vector<CXDAttributeSnapshot> attributes;
  RETURN_IF_FAILED(SnapshotAttributes(node, &attributes));
  HRESULT result = S_OK;
  for (const CXDAttributeSnapshot& attribute : attributes) {
    const WCHAR* value = attribute.value.Text();
    CXDWideString step(path);
    if (FAILED(AppendPathStep(value, kind, &step)))
      continue;
    CXDComPtr<IXMLDOMNode> found;
    result = FindNodeByPath(found.Put(), step.GetBuffer());
    RETURN_IF_FAILED(result);
    if (result != MERGE_FOUND)
      continue;
    if (IsNameInScope(value)) {
      result = FilterChildren(node, step);
      RETURN_IF_FAILED(result);
    } else {
      result = RemoveNode(found);
      RETURN_IF_FAILED(result);
      if (result == S_OK)
        ++*removed;
    }
  }
  return result;
}
