// CXDTicketMerger: folds the tree of a delta ticket into the tree of the ticket it was made
// on (the base). The delta wins for Value contents, for the chosen Option of a feature and
// for parameter references; whatever the base lacks is copied in from the delta.
#pragma once

#include "xps/filter/printticket/ticket_merge_base.h"

class CXDTicketMerger : public CXDTicketMergeBase {
 public:
  explicit CXDTicketMerger(IXMLDOMDocument2* base) : CXDTicketMergeBase(base) {}
  ~CXDTicketMerger() override = default;

  // Merges delta into the base document. E_POINTER for a null delta.
  HRESULT Merge(IXMLDOMDocument2* delta);

 private:
  // Merges each child of the delta node below the base node at path; stops after the first
  // child that fails or that finds no place (MERGE_NOT_FOUND), whose result it returns.
  HRESULT MergeChildren(IXMLDOMNode* delta, const CXDTicketPath& path, bool* hasChildren);
  // Merges one delta node below the base node at parentPath.
  HRESULT MergeNode(IXMLDOMNode* delta, const CXDTicketPath& parentPath);
  // The delta's Option or ParameterRef replaces the base's choice below the node at
  // parentPath; MERGE_NOT_FOUND when that node is not in the base.
  HRESULT ReplaceChoice(IXMLDOMNode* delta,
                        PrintSchemaNodeKind kind,
                        const CXDTicketPath& parentPath);
  // Removes the first child of the kind below the base node.
  HRESULT RemoveFirstChild(const CXDTicketPath& parentPath, PrintSchemaNodeKind kind);

  CXDTicketMerger* delta_ = nullptr;  // the delta side of the running merge
};
