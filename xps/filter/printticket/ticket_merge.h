// Merging the print ticket of a part onto the effective ticket of its parent level.
#pragma once

#include "xps/filter/printticket/ticket_level.h"
#include "xps/platform/com/bstr.h"
#include "xps/platform/com/stream.h"
#include "xps/platform/msxml/dom_interfaces.h"

// The merged ticket was written to the result stream.
#define S_PT_NO_CONFLICT MakeHresult(0x00040001u)
// The base ticket cannot be loaded.
#define E_PRINTTICKET_FORMAT MakeHresult(0x80040003u)
// The delta ticket cannot be loaded.
#define E_DELTA_PRINTTICKET_FORMAT MakeHresult(0x80040005u)

// Merges the delta ticket (a part's own) onto the base ticket (its parent level's), drops
// the features of levels wider than scope, and writes the result as UTF-8 XML from the
// start of result. Both tickets are read from their start. Answers S_PT_NO_CONFLICT on
// success; E_PRINTTICKET_FORMAT or E_DELTA_PRINTTICKET_FORMAT for a ticket that cannot be
// loaded (a null stream included), with the parser's message in *errorText when it gave
// one (the caller frees it); E_FAIL for a ticket without a print-ticket root; E_POINTER
// for a null result stream; otherwise the failing DOM call's code. Nothing is written on
// failure, except by a write that fails half-way.
HRESULT MergeAndValidateTicket(IStream* base,
                               IStream* delta,
                               TicketLevel scope,
                               IStream* result,
                               BSTR* errorText);

// The steps of the merge, for the merge's own classes and its tests.

// Which of the two loaded tickets have content below their root.
enum TicketFill : int {
  kBothFilled = 0,
  kBaseEmpty = 1,   // only the delta root has child nodes
  kDeltaEmpty = 2,  // only the base root has child nodes
  kBothEmpty = 3,
};

// Loads a ticket from the start of stream into a new document (white space not kept).
// A ticket that does not parse gives E_FAIL, with the parser's code and reason formatted
// into a new *errorText when errorText is not null; so does, without a text, a ticket of
// more elements than the merge handles.
HRESULT LoadTicketStream(IStream* stream, IXMLDOMDocument2** document, BSTR* errorText);

// The first child of the document whose name is a prefixed "PrintTicket"; E_FAIL when there
// is none or when it comes first in one of the private namespaces ("zo:", "zodm:").
HRESULT FindTicketRoot(IXMLDOMDocument2* document, IXMLDOMNode** root);

// True for a missing root and for one without child nodes.
bool IsEmptyRoot(IXMLDOMNode* root);

HRESULT ClassifyTickets(IXMLDOMDocument2* base, IXMLDOMDocument2* delta, TicketFill* fill);

// Writes the document's markup as UTF-8 from the start of stream.
HRESULT WriteMergeResult(IXMLDOMDocument2* document, IStream* stream);
