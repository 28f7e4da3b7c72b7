// CXDNumberText: the text of a number as it is written into markup: six decimals, a
// point as decimal separator whatever the locale, never an exponent ("1.500000",
// "-2.000000").
#pragma once

#include "xps/filter/framework/bstr.h"

class CXDNumberText {
 public:
  // Throws CXDException: E_INVALIDARG for a number that is not finite, E_OUTOFMEMORY.
  explicit CXDNumberText(double value);
  CXDNumberText(const CXDNumberText&) = delete;
  CXDNumberText& operator=(const CXDNumberText&) = delete;

  // Replaces the text; throws as the constructor does (the old text then stays).
  void SetNumber(double value);
  // The text, still owned by this object.
  BSTR GetText() const { return text_.Get(); }

 private:
  CXDBstr text_;
};
