// CXDFilterHelper: helpers of the filters that work on whole pages; made on the stack
// where needed.
#pragma once

#include "xps/platform/pipeline/xps_parts.h"

class CXDFilterHelper {
 public:
  CXDFilterHelper() = default;
  virtual ~CXDFilterHelper() = default;

  // Attaches every resource part the source page requires (fonts, images, colour
  // profiles, resource dictionaries) to the target page, in the source's order. The
  // first failure ends the copy and is returned; the parts attached before it stay.
  // source or target null: E_POINTER.
  HRESULT CopyPageResources(IFixedPage* source, IFixedPage* target);
};
