// CXDBindingFeature: the binding feature of a page, read through one object bound to its
// keyword (PageZOdmBinding or PageZOdmBindingForFilter).
#pragma once

#include "xps/filter/framework/bstr.h"
#include "xps/filter/printticket/binding_setting.h"
#include "xps/filter/printticket/print_ticket_dom.h"

class CXDBindingFeature : public CXDPrintTicketDom {
 public:
  // The document first, the keyword second; the keyword is copied. Throws CXDException as
  // CXDPrintTicketDom does, E_OUTOFMEMORY when the keyword cannot be copied.
  CXDBindingFeature(IXMLDOMDocument2* ticket, const WCHAR* keyword);
  ~CXDBindingFeature() override = default;

  // The side and edge kind of the option: "Auto"; "Left", "Right", "Top", "Bottom";
  // the same with "Longedge" and "Shortedge" in front. An unlisted option leaves both as
  // they were; a side then outside 0..4 gives E_FAIL.
  HRESULT GetValue(CXDBindingSetting* binding);

 protected:
  const WCHAR* Keyword() const { return keyword_.Text(); }

 private:
  CXDBstr keyword_;
};
