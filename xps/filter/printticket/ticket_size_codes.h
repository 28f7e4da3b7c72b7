// The codes of a print ticket refused for its size: more elements than the engine keeps
// (kMaxTicketElements) or a longer text (kMaxTicketBytes, ticket_loader.h). The loader
// does not know which ticket it reads; the levels manager, which does, answers with the
// code of that ticket, so that whoever reports the failure can say where it is.
#pragma once

#include "xps/filter/printticket/ticket_level.h"
#include "xps/platform/com/hresult.h"

// A print ticket, which one unknown.
#define E_TICKET_TOO_LARGE MakeHresult(0x80040210u)
// The ticket of a page, of a document, of the job (its FixedDocumentSequence), and the
// base ticket ("PerUserPrintTicket").
#define E_PAGE_TICKET_TOO_LARGE MakeHresult(0x80040211u)
#define E_DOCUMENT_TICKET_TOO_LARGE MakeHresult(0x80040212u)
#define E_JOB_TICKET_TOO_LARGE MakeHresult(0x80040213u)
#define E_BASE_TICKET_TOO_LARGE MakeHresult(0x80040214u)

// True for each of the codes above.
inline bool IsTicketTooLarge(HRESULT hr) {
  return hr >= E_TICKET_TOO_LARGE && hr <= E_BASE_TICKET_TOO_LARGE;
}

// hr, or the code of the level's ticket when hr refuses a ticket for its size.
inline HRESULT TicketTooLargeAt(TicketLevel level, HRESULT hr) {
  if (!IsTicketTooLarge(hr))
    return hr;
  switch (level) {
    case kTicketLevelPage:
      return E_PAGE_TICKET_TOO_LARGE;
    case kTicketLevelDocument:
      return E_DOCUMENT_TICKET_TOO_LARGE;
    case kTicketLevelJob:
      return E_JOB_TICKET_TOO_LARGE;
  }
  return hr;
}

// hr, or the base ticket's code when hr refuses a ticket for its size.
inline HRESULT BaseTicketTooLarge(HRESULT hr) {
  return IsTicketTooLarge(hr) ? E_BASE_TICKET_TOO_LARGE : hr;
}
