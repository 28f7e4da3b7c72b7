#include "xps/filter/printticket/ticket_element_counter.h"

#include <new>

HRESULT CXDTicketElementCounter::Create(long limit, CXDTicketElementCounter** out) {
  if (out == nullptr)
    return E_POINTER;
  *out = new (std::nothrow) CXDTicketElementCounter(limit);
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT CXDTicketElementCounter::startElement(const WCHAR*,
                                              int,
                                              const WCHAR*,
                                              int,
                                              const WCHAR*,
                                              int,
                                              ISAXAttributes*) {
  return ++count_ > limit_ ? kPastTheLimit : S_OK;
}
