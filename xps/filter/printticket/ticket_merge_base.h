// CXDTicketMergeBase: what the feature merge and the scope filter share. Both address a
// node of a ticket by a location path from the document, one step per level, each step
// the element of a Print Schema kind and, where the kind has one, its "name" value.
#pragma once

#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/variant.h"
#include "xps/filter/framework/wide_string.h"
#include "xps/filter/printticket/print_schema_dom.h"
#include "xps/filter/printticket/print_schema_node_kind.h"

class CXDTicketMergeBase : public CXDPrintSchemaDom {
 public:
  // Throws CXDException when the ticket has no Print Schema root (see CXDPrintSchemaDom).
  explicit CXDTicketMergeBase(IXMLDOMDocument2* ticket);
  ~CXDTicketMergeBase() override;

  // The document element, psf:PrintTicket; E_FAIL when the document has none.
  HRESULT GetTicketRoot(IXMLDOMNode** root);

  // Appends to path the step to the child of that kind and name. Feature, Property,
  // ParameterInit and ScoredProperty need a name (E_INVALIDARG without one); Option and
  // ParameterRef take the first child without one; Value always takes the first child.
  // The name goes into the path as a string literal, whatever characters it holds.
  HRESULT AppendPathStep(const WCHAR* name, PrintSchemaNodeKind kind, CXDWideString* path) const;

  // MERGE_FOUND with the first node of path (when node is not null), MERGE_NOT_FOUND when
  // nothing matches, or the selection's failure.
  HRESULT FindNodeByPath(IXMLDOMNode** node, const WCHAR* path);

  // The node's "name" attribute; null when it has none.
  static HRESULT GetNameAttribute(IXMLDOMNode* node, CXDBstr* name);

  // A Value element's text and its xsi:type attribute (VT_NULL when absent), the type read
  // under this ticket's own prefix of the XML Schema instance namespace.
  HRESULT GetValueTextAndType(IXMLDOMNode* node, CXDBstr* text, CXDVariant* type);

  // MERGE_SAME when the two Values agree in text and type, else MERGE_DIFFERENT. The delta
  // Value's type is read under the delta ticket's prefix.
  HRESULT CompareValueNodes(IXMLDOMNode* base, IXMLDOMNode* delta, CXDTicketMergeBase* deltaTicket);

  // Rebuilds the delta node, with its attributes and Print Schema children, as the last
  // child of baseParent in this ticket.
  HRESULT CopyNodeInto(IXMLDOMNode* delta, IXMLDOMNode* baseParent);
  // Copies the Print Schema children of delta into element; a child that cannot be copied
  // is left out without stopping the others.
  HRESULT CopyChildrenInto(IXMLDOMNode* delta, IXMLDOMNode* element);

  // An XPath 1.0 string literal that stands for text exactly: quoted with " or ', or, for a
  // text holding both, a concat() of pieces.
  static void AppendXPathLiteral(const WCHAR* text, CXDWideString* query);

 private:
  CXDBstr xsiTypeName_;
  CXDBstr optionStep_;
  CXDBstr parameterRefStep_;
  CXDBstr valueStep_;
  CXDBstr scoredPropertyHead_;
  CXDBstr nameAttribute_;
};
