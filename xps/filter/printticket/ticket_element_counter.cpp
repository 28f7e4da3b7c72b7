/*
 * Counts elements as the SAX parse reports them and ends the parse at the first one past the
 * limit.
 */
#include "xps/filter/printticket/ticket_element_counter.h"

#include "xps/filter/framework/com_object_creator.h"

HRESULT CXDTicketElementCounter::Create(long limit, CXDTicketElementCounter** out) {
  return NewComObject<CXDTicketElementCounter>(out, limit);
}

HRESULT CXDTicketElementCounter::startElement(const WCHAR*,
                                              int,
                                              const WCHAR*,
                                              int,
                                              const WCHAR*,
                                              int,
                                              ISAXAttributes*) {
  // Counting before comparing lets exactly limit_ elements through: with a limit of 3, the fourth
  // call answers kPastTheLimit.
  return ++count_ > limit_ ? kPastTheLimit : S_OK;
}
