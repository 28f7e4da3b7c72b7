// CXDBindingFeature: the binding feature of a page, read through one object bound to its
// keyword (PageZOdmBinding or PageZOdmBindingForFilter).
#pragma once

#include "xps/filter/framework/bstr.h"
#include "xps/filter/printticket/print_ticket_dom.h"

class CXDBindingFeature : public CXDPrintTicketDom {
 public:
  // The document first, the keyword second; the keyword is copied. Throws CXDException as
  // CXDPrintTicketDom does, E_OUTOFMEMORY when the keyword cannot be copied.
  CXDBindingFeature(IXMLDOMDocument2* ticket, const WCHAR* keyword);
  ~CXDBindingFeature() override = default;

 protected:
  const WCHAR* Keyword() const { return keyword_.Text(); }

 private:
  CXDBstr keyword_;
};
