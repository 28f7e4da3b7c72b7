// The layout filter's paper keywords in a part's tickets: whether the part's own ticket
// names all three of them (only then are its layout settings read), and the paper
// changes an output ticket must carry for settings read from a merged ticket.
#pragma once

#include <cstdint>

#include "xps/filter/filters/layout/settings/layout_settings.h"
#include "xps/filter/printticket/print_ticket_manager.h"
#include "xps/platform/msxml/dom_interfaces.h"

// *found = 1 when the levels manager finds "PageZOdmPaperSize", "PageZOdmOutputPaperSize"
// and "PageZOdmPaperOrientation" specified at the level, asked in that order and
// stopping at the first that fails or is not specified; else 0. found null: E_POINTER.
HRESULT ArePaperKeywordsSpecified(CXDPrintTicketManager& tickets, TicketLevel level, int* found);

// PageZOdmFullBleed of the merged ticket: 1 when ON, 0 when OFF, absent or unreadable.
int32_t ReadFullBleed(IXMLDOMDocument2* ticket);

// TF_MEDIA_SIZE when the pages are printed on another paper than they were made for, on
// a user-defined paper or full bleed; TF_OUTPUT_PAPER_SIZE when the ticket takes the
// output paper from the input paper ("UsePaperSize").
int PaperChangeBits(const CXDLayoutSettings& settings, int32_t fullBleed);
