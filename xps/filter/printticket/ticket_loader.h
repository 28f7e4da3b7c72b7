// The one way the print-ticket engine parses a ticket: into a new DOMDocument60, refused
// when it holds more elements than the engine keeps.
#pragma once

#include "xps/platform/com/unknown.h"
#include "xps/platform/msxml/dom_interfaces.h"

// A print ticket holds some hundreds of elements, a large one a few thousand. Every level
// of a job keeps its tickets as documents (the base, the job, document and page tickets
// and the parts' own), and a merge holds three more with an index of one; at about half a
// kilobyte an element, the limit keeps a job's tickets within some tens of megabytes. The
// merge's cost grows in proportion to the tickets, so the limit guards memory, not time.
inline constexpr LONG kMaxTicketElements = 16384;

// Loads source (an IStream or ISequentialStream, read from where it stands) into a new
// document, keeping white-space text when preserveWhiteSpace is true. E_FAIL for a text
// that does not parse, with the parser's report in *parseError when parseError is not
// null; E_FAIL, with no report, for a ticket of more than kMaxTicketElements elements;
// otherwise the failing call's code.
HRESULT LoadTicketDocument(IUnknown* source,
                           bool preserveWhiteSpace,
                           IXMLDOMDocument2** document,
                           IXMLDOMParseError** parseError = nullptr);

// S_OK when the document holds at most kMaxTicketElements elements, else E_FAIL.
HRESULT CheckTicketSize(IXMLDOMNode* document);
