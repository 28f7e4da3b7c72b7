// CXDFormTicketReader: the ticket reader with the keywords only the form-create filter
// reads: the overlay device property, the form-create settings of the job and the
// version test of the program that printed it.
#pragma once

#include "xps/filter/filters/formc/form_create_settings.h"
#include "xps/filter/printticket/ticket_reader.h"

class CXDFormTicketReader : public CXDTicketReader {
 public:
  using CXDTicketReader::CXDTicketReader;

  // ZOdmOverlay: "Printer" when the device prints overlays itself, "Driver" when the
  // filter must; an absent property gives the empty text and S_OK.
  HRESULT GetOverlay(CXDBstrValue* overlay);
  // Reads the job's form-create settings into *settings, reset first. The reads run in
  // order and stop at the first failure other than an absent keyword, which is answered;
  // an absent keyword leaves its setting empty or 0. E_POINTER for a null settings.
  HRESULT ReadFormCreateSettings(CXDFormCreateSettings* settings);

  // *out 1 for a version of exactly four fields (split at blanks and full stops) whose
  // first is the two digits "12"; else 0. An empty version leaves *out as it was.
  // E_POINTER for a null out.
  static HRESULT IsPowerPoint12Version(const WCHAR* version, int32_t* out);
};
