#include "xps/filter/printticket/ticket_merge.h"

HRESULT MergeAndValidateTicket(IStream*, IStream*, TicketLevel, IStream*, BSTR* errorText) {
  if (errorText != nullptr) *errorText = nullptr;
  return E_NOTIMPL;
}
