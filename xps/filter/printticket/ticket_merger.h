// CXDTicketMerger: folds the tree of a delta ticket into the tree of the ticket it was made
// on (the base). The delta wins for Value contents, for the chosen Option of a feature and
// for parameter references; whatever the base lacks is copied in from the delta.
#pragma once

#include "xps/filter/printticket/ticket_merge_base.h"

class CXDTicketMerger : public CXDTicketMergeBase {
 public:
  // index: see CXDTicketMergeBase.
  explicit CXDTicketMerger(IXMLDOMDocument2* base, CXDTicketIndex* index = nullptr)
      : CXDTicketMergeBase(base, index) {}
  ~CXDTicketMerger() override = default;

  // Merges delta into the base document. E_POINTER for a null delta.
  HRESULT Merge(IXMLDOMDocument2* delta);

 private:
  // Merges each child of the delta node below the base node at path; stops after the first
  // child that fails or that finds no place (MERGE_NOT_FOUND), whose result it returns.
  // Each operation gets the path back as it was given.
  HRESULT MergeChildren(IXMLDOMNode* delta, CXDTicketPath* path, bool* hasChildren);
  // Merges one delta node below the base node at path.
  HRESULT MergeNode(IXMLDOMNode* delta, CXDTicketPath* path);
  // What the delta node at path (its own step last) can do in the base itself: its
  // children merged, its Value compared and replaced; MERGE_NOT_FOUND when it has no node
  // there to merge into.
  HRESULT MergeIntoPlace(IXMLDOMNode* delta, PrintSchemaNodeKind kind, CXDTicketPath* path);
  // The delta's Option or ParameterRef replaces the base's choice below the node at
  // parentPath; MERGE_NOT_FOUND when that node is not in the base.
  HRESULT ReplaceChoice(IXMLDOMNode* delta, PrintSchemaNodeKind kind, CXDTicketPath* parentPath);
  // Removes the first child of the kind below the base node.
  HRESULT RemoveFirstChild(CXDTicketPath* parentPath, PrintSchemaNodeKind kind);

  CXDTicketMerger* delta_ = nullptr;  // the delta side of the running merge
};
