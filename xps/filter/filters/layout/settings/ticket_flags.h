// Ticket flags: the change bits of a page object, one per feature that the new page
// print ticket must change, and the two bits used only by the job and document ticket
// rewrites. A page's ticket rewrite applies them in its own order, not in bit order.
#pragma once

#include <cstdint>

enum XDTicketFlag : int32_t {
  TF_FORCE_FRONT_SIDE = 0x1,
  TF_MEDIA_SIZE = 0x2,
  TF_ORIENTATION = 0x4,
  TF_MEDIA_TYPE = 0x8,
  TF_INPUT_BIN = 0x10,
  TF_OUTPUT_BIN = 0x20,
  TF_INSERT_BLANK = 0x40,
  TF_SIMPLEX = 0x80,
  TF_OUTPUT_PAPER_SIZE = 0x400,
  TF_DELETE_MEDIA_SIZE = 0x1000,
  TF_DELETE_ORIENTATION = 0x2000,
  TF_DELETE_OUTPUT_PAPER_SIZE = 0x4000,
  TF_DELETE_DUPLEX = 0x8000,
  TF_DELETE_FORCE_FRONT_SIDE = 0x10000,
  // Job and document tickets only.
  TF_JOB_DUPLEX = 0x20000,
  TF_DOCUMENT_DUPLEX = 0x40000,
};
