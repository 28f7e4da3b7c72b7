// Merging the print ticket of a part onto the effective ticket of its parent level.
#pragma once

#include "xps/filter/printticket/ticket_level.h"
#include "xps/platform/com/bstr.h"
#include "xps/platform/com/stream.h"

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
