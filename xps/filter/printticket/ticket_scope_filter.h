// CXDTicketScopeFilter: removes from a merged document or page ticket the features,
// parameters and other Print Schema elements whose names belong to a wider level: names
// with ":Job" after their first character, and for a page also ":Document".
#pragma once

#include "xps/filter/printticket/ticket_level.h"
#include "xps/filter/printticket/ticket_merge_base.h"

class CXDTicketScopeFilter : public CXDTicketMergeBase {
 public:
  // index: see CXDTicketMergeBase.
  explicit CXDTicketScopeFilter(IXMLDOMDocument2* ticket, CXDTicketIndex* index = nullptr);
  ~CXDTicketScopeFilter() override = default;

  // Filters the ticket for a part of that level; the job level keeps everything.
  HRESULT Filter(TicketLevel scope);

  void SetScope(TicketLevel scope);
  // False for a name of a level wider than the scope.
  bool IsNameInScope(const WCHAR* value) const;

 private:
  // Filters each child of node (at path); the result is that of the last child visited.
  // The walk goes over the index, whose child lists are the document's.
  // Both get the path back as it was given.
  HRESULT FilterChildren(Node* node, CXDTicketPath* path);
  // Removes the node when a name it carries is out of scope, or filters its children.
  HRESULT FilterNode(Node* node, CXDTicketPath* path, LONG* removed);

  int scopeCode_ = 0;  // 0 none, 2 document, 3 page
  CXDBstr jobMark_;
  CXDBstr documentMark_;
};
