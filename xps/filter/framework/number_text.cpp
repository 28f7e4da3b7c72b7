/*
 * Formats a number for markup in two passes and hands the finished BSTR to text_, which owns it.
 */
#include "xps/filter/framework/number_text.h"

#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/wide_string.h"

namespace {

// Digits after the decimal point of every number in markup.
constexpr unsigned kDecimals = 6;

}  // namespace

CXDNumberText::CXDNumberText(double value) {
  SetNumber(value);
}

void CXDNumberText::SetNumber(double value) {
  CXDWideString pattern;
  // The doubled percent sign survives this pass: the pattern becomes "%.6f", which then turns 1.5
  // into "1.500000".
  pattern.Format(u"%%.%uf", kDecimals);
  CXDWideString text;
  text.Format(pattern.GetBuffer(), value);
  BSTR number = SysAllocStringLen(text.GetBuffer(), static_cast<UINT>(text.GetLength()));
  if (number == nullptr)
    throw CXDException(E_OUTOFMEMORY);
  text_.Attach(number);
}
