// CXDPatternTicketReader: the ticket reader with the one keyword only the pattern filter
// reads, JobZOdmPrintQualityPattern.
#pragma once

#include "xps/filter/printticket/ticket_reader.h"

class CXDPatternTicketReader : public CXDTicketReader {
 public:
  using CXDTicketReader::CXDTicketReader;

  // Stores the index of the ticket's option ("Coarse" 0, "Fine" 1, compared exactly) in
  // *mode. An option that is neither leaves *mode as it was. E_POINTER for a null mode;
  // 0x80070490 when the keyword is absent (mode untouched); E_FAIL when *mode ends
  // outside the table.
  HRESULT ReadPrintQualityPattern(int32_t* mode);
};
