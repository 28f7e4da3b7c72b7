// The layout filter's paper keywords in a part's tickets: whether the part's own ticket
// names all three of them (only then are its layout settings read), and the paper
// changes an output ticket must carry for settings read from a merged ticket.
#pragma once

#include "xps/filter/filters/layout/settings/layout_settings.h"
#include "xps/filter/printticket/print_ticket_manager.h"
#include "xps/platform/msxml/dom_interfaces.h"

// *found when the levels manager finds "PageZOdmPaperSize", "PageZOdmOutputPaperSize" and
// "PageZOdmPaperOrientation" specified at the level, asked in that order and stopping at
// the first that fails or is not specified. found null: E_POINTER.
HRESULT ArePaperKeywordsSpecified(CXDPrintTicketManager& tickets, TicketLevel level, bool* found);

// PageZOdmFullBleed of the merged ticket is ON (not OFF, absent or unreadable).
bool ReadFullBleed(IXMLDOMDocument2* ticket);

// TF_MEDIA_SIZE when the pages are printed on another paper than they were made for, on
// a user-defined paper or full bleed; TF_OUTPUT_PAPER_SIZE when the ticket takes the
// output paper from the input paper ("UsePaperSize").
int PaperChangeBits(const CXDLayoutSettings& settings, bool fullBleed);
