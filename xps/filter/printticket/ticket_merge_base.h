// CXDTicketMergeBase: what the feature merge and the scope filter share. Both address a
// node of the ticket by a location path from its root, one step per level, each step the
// element of a Print Schema kind and, where the kind has one, its "name" value. The paths
// are answered by an index of the ticket (CXDTicketIndex), made at the first lookup, so
// that a walk over a ticket costs what the ticket is worth; from that lookup on, the
// ticket's nodes are added and removed only through this object. Walks that follow one
// another on one document may share its index: each keeps it true for the next.
#pragma once

#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/variant.h"
#include "xps/filter/framework/wide_string.h"
#include "xps/filter/printticket/print_schema_dom.h"
#include "xps/filter/printticket/print_schema_node_kind.h"
#include "xps/filter/printticket/ticket_index.h"

class CXDTicketMergeBase : public CXDPrintSchemaDom {
 public:
  using Node = CXDTicketIndex::Node;

  // Throws CXDException when the ticket has no Print Schema root (see CXDPrintSchemaDom).
  // The index of this ticket is *index when one is given (it must outlive the object, and
  // belong to this document), else the object's own.
  explicit CXDTicketMergeBase(IXMLDOMDocument2* ticket, CXDTicketIndex* index = nullptr);
  ~CXDTicketMergeBase() override;

  // The document element, psf:PrintTicket; E_FAIL when the document has none.
  HRESULT GetTicketRoot(IXMLDOMNode** root);

  // Appends to path the step to the child of that kind and name. Feature, Property,
  // ParameterInit and ScoredProperty need a name (E_INVALIDARG without one); Option and
  // ParameterRef take the first child without one; Value always takes the first child.
  HRESULT AppendPathStep(const WCHAR* name, PrintSchemaNodeKind kind, CXDTicketPath* path) const;

  // MERGE_FOUND with the node that path selects (when node is not null), MERGE_NOT_FOUND
  // when it selects none, or the failure of indexing the ticket.
  HRESULT FindNodeByPath(const CXDTicketPath& path, Node** node);

  // A Value element's text and its xsi:type attribute (VT_NULL when absent), the type read
  // under this ticket's own prefix of the XML Schema instance namespace.
  HRESULT GetValueTextAndType(IXMLDOMNode* node, CXDBstr* text, CXDVariant* type);

  // MERGE_SAME when the two Values agree in text and type, else MERGE_DIFFERENT. The delta
  // Value's type is read under the delta ticket's prefix.
  HRESULT CompareValueNodes(IXMLDOMNode* base, IXMLDOMNode* delta, CXDTicketMergeBase* deltaTicket);

  // Rebuilds the delta node, with its attributes and Print Schema children, as the last
  // child of baseParent in this ticket; the new element goes to *copy when copy is not
  // null (null when nothing was copied).
  HRESULT CopyNodeInto(IXMLDOMNode* delta, IXMLDOMNode* baseParent, IXMLDOMNode** copy = nullptr);
  // Copies the Print Schema children of delta into element; a child that cannot be copied
  // is left out without stopping the others.
  HRESULT CopyChildrenInto(IXMLDOMNode* delta, IXMLDOMNode* element);

 protected:
  // The index's root: the ticket root, with everything below it in document order.
  HRESULT GetIndexedRoot(Node** root);
  // CopyNodeInto below an indexed node, which the index then holds.
  HRESULT AppendCopy(IXMLDOMNode* delta, Node* baseParent);
  // RemoveNode of an indexed node; the index forgets it once it is out of the document.
  HRESULT RemoveIndexedNode(Node* node);

 private:
  HRESULT IndexTicket();

  CXDBstr xsiTypeName_;
  CXDTicketIndex ownIndex_;
  CXDTicketIndex* index_;
  bool indexed_ = false;
  // What a path's first step, the root by its name, gives: S_OK, S_FALSE when the name
  // selects no root, or the failure of the selection.
  HRESULT rootSelection_ = S_OK;
};
