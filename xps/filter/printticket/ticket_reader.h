// CXDTicketReader: the reader and writer of print-ticket settings. Every value a filter
// takes from a ticket, and every feature it puts back, goes through one accessor of
// this class.
//
// Accessor contract: a reader takes a pointer to the value to fill and answers E_POINTER
// for a null one; an absent feature answers 0x80070490 and leaves the value as it was, so
// a caller presets its default; an option is looked up in the keyword's option table by
// exact, case-sensitive comparison. A writer checks its index against the option table
// before touching the ticket, removes every feature of the keyword, then creates and
// appends the new one; a write that fails after the removal leaves the keyword absent.
//
// A reader lives on the stack for one group of reads or one write, over a document it
// holds a reference to.
#pragma once

#include "xps/filter/printticket/print_ticket_dom.h"

class CXDTicketReader : public CXDPrintTicketDom {
 public:
  // Throws CXDException as CXDPrintTicketDom does (a document without a PrintTicket root).
  explicit CXDTicketReader(IXMLDOMDocument2* ticket);
  ~CXDTicketReader() override = default;

  // S_OK exactly when the zodm feature has an option in the ticket; otherwise the
  // failure of the read (0x80070490 when the feature is absent).
  HRESULT HasFeature(const WCHAR* feature);
};

// Device properties hold "Printer" when the device does the work itself and "Driver"
// when the filter must; true (the filter does the work) for any text but "Printer",
// an empty or absent property included.
bool IsNotPrinter(const WCHAR* text);
