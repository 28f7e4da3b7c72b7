#include "xps/filter/framework/build_constants.h"

BOOL IsModelGroupA() {
  return TRUE;
}
BOOL IsModelGroupB() {
  return FALSE;
}
BOOL IsModelGroupBOnly() {
  return IsModelGroupB() && !IsModelGroupA();
}
BOOL IsModelGroupNone() {
  return !IsModelGroupA() && !IsModelGroupB();
}
INT GetPrinterMarginDots() {
  return 2;
}
INT GetLayoutVariant() {
  return 0;
}
