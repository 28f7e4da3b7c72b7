// CXDMediaSize: a value of the standard PageMediaSize feature.
#pragma once

#include <cstdint>

#include "xps/filter/framework/bstr_value.h"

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
