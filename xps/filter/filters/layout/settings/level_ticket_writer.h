// CXDLevelTicketWriter: makes the changes of the job and document ticket rewrites in a
// copy of the sequence's or a document's own ticket: orientation, media size and output
// paper from the page format and, in the job ticket only, the job and document duplex.
#pragma once

#include "xps/filter/filters/layout/settings/page_format.h"
#include "xps/filter/printticket/ticket_level.h"
#include "xps/platform/msxml/dom_interfaces.h"

class CXDLevelTicketWriter {
 public:
  // Applies every change whose bit is set in bits (TF_ORIENTATION, TF_MEDIA_SIZE,
  // TF_OUTPUT_PAPER_SIZE, and at the job level TF_JOB_DUPLEX and TF_DOCUMENT_DUPLEX), in
  // that order. A failed orientation or media size ends the walk and is the result; the
  // other changes are made where they can be and their failures are not reported.
  // ticket null: E_POINTER.
  static HRESULT Apply(IXMLDOMDocument2* ticket,
                       int bits,
                       const CXDPageFormat& format,
                       TicketLevel level);
};
