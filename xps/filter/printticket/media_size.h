// CXDMediaSize: a value of the standard PageMediaSize feature.
#pragma once

#include <cstdint>

#include "xps/filter/framework/bstr_value.h"
#include "xps/filter/printticket/paper_size.h"

class CXDMediaSize {
 public:
  CXDMediaSize() : mediaName(u"_Undefined_") {}

  // In micrometres. The default height is 279 mm, as the device's own default.
  int32_t width = 210000;
  int32_t height = 279000;
  CXDBstrValue mediaName;
  // NamespaceKind of the media name, set by whoever builds the value (0 until then).
  int32_t nameKind = 0;
};

// The PageMediaSize value of a paper: named by the device's name of the size (in its
// namespace) or else by the paper's name (zo for tab papers, psk otherwise), any name
// beginning with "UserPaper" as psk "CustomMediaSize"; the size in micrometres. A size
// whose micrometres do not fit in 32 bits is refused with
// HRESULT_FROM_WIN32(ERROR_ARITHMETIC_OVERFLOW) and *media stays as it was.
HRESULT MakeMediaSize(CXDMediaSize* media, const CXDPaperSize& paper);
