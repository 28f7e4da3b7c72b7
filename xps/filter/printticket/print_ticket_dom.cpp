/*
 * Binds the shared DOM helper to the PrintTicket root name.
 */
#include "xps/filter/printticket/print_ticket_dom.h"

#include "xps/filter/framework/print_schema_names.h"

CXDPrintTicketDom::CXDPrintTicketDom(IXMLDOMDocument2* document)
    : CXDPrintSchemaDom(kPrintTicketElement, document) {}
