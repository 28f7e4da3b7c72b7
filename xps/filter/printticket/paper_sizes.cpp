/*
 * Makes the output paper a copy of the input and sets one mode flag while clearing the other.
 */
#include "xps/filter/printticket/paper_sizes.h"

void CXDPaperSizes::UsePaperSize() {
  output = input;
  usePaperSize = 1;
  paperSizeTwice = 0;
}

void CXDPaperSizes::PaperSizeTwice() {
  output = input;
  usePaperSize = 0;
  paperSizeTwice = 1;
}
