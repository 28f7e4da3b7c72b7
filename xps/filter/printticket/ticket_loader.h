// The one way the print-ticket engine parses a ticket: into a new DOMDocument60, refused
// when it holds more elements than the engine keeps.
#pragma once

#include <cstdint>

#include "xps/filter/printticket/ticket_size_codes.h"
#include "xps/platform/com/unknown.h"
#include "xps/platform/msxml/dom_interfaces.h"

// A print ticket holds some hundreds of elements, a large one a few thousand. A loaded
// ticket costs about half a kilobyte an element, some 8 MB at the limit; the levels keep at
// most seven tickets (the base, the job, document and page tickets and the parts' own) and
// a merge holds three more with an index, so the tickets a filter keeps stay under 100 MB
// whatever the job's tickets hold. The merge's time grows in proportion to the tickets
// (some 150 ms for two at the limit), so the limit guards memory, not time.
inline constexpr LONG kMaxTicketElements = 16384;

// The text of a ticket at the element limit takes a few megabytes; a larger text is
// refused while it is read, before the parser builds a tree of it.
inline constexpr uint64_t kMaxTicketBytes = 16ull * 1024 * 1024;

// Loads source (an IStream or ISequentialStream, read from where it stands) into a new
// document, keeping white-space text when preserveWhiteSpace is true. The text is read
// whole first, within kMaxTicketBytes; a text long enough to hold more than
// kMaxTicketElements elements is counted by a SAX parse before the tree is built, so that
// neither limit lets a tree grow past what the engine keeps. E_TICKET_TOO_LARGE for a
// ticket beyond either limit, or beyond the XML reader's own (an element of more than 256
// attributes, or nesting deeper than 256 levels; the parser's report then in *parseError);
// E_FAIL for a text that does not parse, with the parser's report in *parseError when
// parseError is not null; otherwise the failing call's code.
HRESULT LoadTicketDocument(IUnknown* source,
                           bool preserveWhiteSpace,
                           IXMLDOMDocument2** document,
                           IXMLDOMParseError** parseError = nullptr);

// S_OK when the document holds at most kMaxTicketElements elements, else
// E_TICKET_TOO_LARGE.
HRESULT CheckTicketSize(IXMLDOMNode* document);
