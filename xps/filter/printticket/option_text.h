// CXDOptionText: an on/off choice with a text (a chapter's, say).
#pragma once

#include <cstdint>

#include "xps/filter/framework/bstr_value.h"

class CXDOptionText {
 public:
  CXDOptionText() : text(u"_Undefined_") {}

  // 0 off, 1 on.
  int32_t option = 0;
  CXDBstrValue text;
};
