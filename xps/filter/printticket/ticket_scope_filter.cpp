/*
 * Prunes a ticket by walking its index depth first: FilterChildren loops over a node's children,
 * and FilterNode either removes a child or goes back into FilterChildren below it. The scope has
 * to be set before the walk, since IsNameInScope decides by scopeCode_ alone and keeps every name
 * while no scope is set. One path object serves the whole recursion.
 */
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

CXDTicketScopeFilter::CXDTicketScopeFilter(IXMLDOMDocument2* ticket, CXDTicketIndex* index)
    : CXDTicketMergeBase(ticket, index), jobMark_(u":Job"), documentMark_(u":Document") {}

HRESULT CXDTicketScopeFilter::Filter(TicketLevel scope) {
  if (scope != kTicketLevelDocument && scope != kTicketLevelPage)
    return S_OK;
  try {
    SetScope(scope);
    Node* root = nullptr;
    RETURN_IF_FAILED(GetIndexedRoot(&root));
    CXDTicketPath path;
    return FilterChildren(root, &path);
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
  // A name such as "psk:DocumentCollate" has its mark at position 3, so it stays in a document
  // ticket and leaves a page ticket.
  if (scopeCode_ == kScopePage)
    return !marked(jobMark_) && !marked(documentMark_);
  return true;
}

HRESULT CXDTicketScopeFilter::FilterChildren(Node* node, CXDTicketPath* path) {
  LONG count = static_cast<LONG>(node->children.size());
  HRESULT result = S_OK;
  // The list is live: after a removal the child that moved into the removed place is
  // visited next.
  for (LONG i = 0; i < count; ++i) {
    if (static_cast<size_t>(i) >= node->children.size())
      break;
    Node* child = node->children[static_cast<size_t>(i)];
    LONG removed = 0;
    result = FilterNode(child, path, &removed);
    if (removed > 0) {
      count = count > removed ? count - removed : 0;
      // Stepping back lets ++i land on the freed place: with 5 children and one removed at i = 2,
      // count becomes 4, i becomes 1 and the next turn reads place 2 again. The floor of -1 keeps
      // the next index from going below 0.
      i = i - removed < -1 ? -1 : i - removed;
    }
  }
  return result;
}

HRESULT CXDTicketScopeFilter::FilterNode(Node* node, CXDTicketPath* path, LONG* removed) {
  if (node->kind == kNodeOther)
    return S_OK;

  std::vector<CXDAttributeSnapshot> attributes;
  RETURN_IF_FAILED(SnapshotAttributes(node->dom, &attributes));
  HRESULT result = S_OK;
  for (const CXDAttributeSnapshot& attribute : attributes) {
    const WCHAR* value = attribute.value.Text();
    // Takes this attribute's step off the path at the end of each turn, also on continue and early
    // return, so the next attribute starts from the parent's path.
    const CXDTicketPathMark parentOnly(path);
    if (FAILED(AppendPathStep(value, node->kind, path)))
      continue;
    Node* found = nullptr;
    result = FindNodeByPath(*path, &found);
    RETURN_IF_FAILED(result);
    if (result != MERGE_FOUND)
      continue;
    if (IsNameInScope(value)) {
      result = FilterChildren(node, path);
      RETURN_IF_FAILED(result);
    } else {
      result = RemoveIndexedNode(found);
      RETURN_IF_FAILED(result);
      // Only S_OK counts as a removal; with another success code the caller's loop position stays
      // as it is.
      if (result == S_OK)
        ++*removed;
    }
  }
  return result;
}
