// CXDOptionText: an on/off choice with a text (a chapter's, say).
#pragma once

#include <cstdint>

#include "xps/filter/framework/bstr_value.h"

class CXDOptionText {
 public:
  CXDOptionText() : text(u"_Undefined_") {}

  // Back to off with the undefined text.
  void Reset() { *this = CXDOptionText(); }

  // 0 off, 1 on.
  int32_t option = 0;
  CXDBstrValue text;
};
