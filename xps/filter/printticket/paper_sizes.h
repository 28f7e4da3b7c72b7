// CXDPaperSizes: the input and the output paper of a layout.
#pragma once

#include "xps/filter/printticket/paper_size.h"

class CXDPaperSizes {
 public:
  CXDPaperSizes() = default;

  // The output paper becomes a copy of the input paper (no output size of its own).
  void UsePaperSize();
  // The output paper becomes a copy of the input paper, which is printed twice its size.
  void PaperSizeTwice();

  CXDPaperSize input;
  CXDPaperSize output;
  int32_t usePaperSize = 0;
  int32_t paperSizeTwice = 0;
};
