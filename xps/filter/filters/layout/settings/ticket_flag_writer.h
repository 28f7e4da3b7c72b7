// CXDTicketFlagWriter: makes the changes that a page object's ticket flags ask for in its
// new print ticket, with the values of its page format. The changes are made in a fixed
// order, not in bit order: a feature that is written and then deleted (orientation,
// duplex) ends up absent.
#pragma once

#include "xps/filter/filters/layout/settings/page_format.h"
#include "xps/platform/msxml/dom_interfaces.h"

class CXDTicketFlagWriter {
 public:
  // Applies every change whose bit is set in flags, in the order of the change table;
  // bits that select nothing are ignored. The first change that fails ends the walk and
  // is the result (a value outside its keyword's option table: E_INVALIDARG, before the
  // ticket is touched). ticket null: E_POINTER.
  static HRESULT Apply(IXMLDOMDocument2* ticket, int flags, const CXDPageFormat& format);
};
