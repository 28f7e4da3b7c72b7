// CXDPerPageReader: the reader of the per-page settings list of a ticket, which walks the
// list's elements from the first.
#pragma once

#include <cstdint>

#include "xps/filter/printticket/ticket_reader.h"

class CXDPerPageReader : public CXDTicketReader {
 public:
  // Throws CXDException as CXDTicketReader does.
  explicit CXDPerPageReader(IXMLDOMDocument2* ticket) : CXDTicketReader(ticket) {}
  ~CXDPerPageReader() override = default;

 protected:
  // The current list element, counted from 1.
  int32_t listIndex_ = 1;
};
