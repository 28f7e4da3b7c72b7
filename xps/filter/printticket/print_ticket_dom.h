// CXDPrintTicketDom: the Print Schema DOM helper over a ticket whose root is PrintTicket.
#pragma once

#include "xps/filter/printticket/print_schema_dom.h"

class CXDPrintTicketDom : public CXDPrintSchemaDom {
 public:
  // Throws CXDException as CXDPrintSchemaDom does.
  explicit CXDPrintTicketDom(IXMLDOMDocument2* document);
  ~CXDPrintTicketDom() override = default;
};
