#include "xps/filter/framework/variant.h"

CXDVariant::CXDVariant(IUnknown* p) {
  VariantInit(&value_);
  value_.vt = VT_UNKNOWN;
  value_.punkVal = p;
  if (p != nullptr)
    p->AddRef();
}

void CXDVariant::Clear() {
  // A BSTR blob is a BSTR underneath; only as VT_BSTR does VariantClear free it.
  if (value_.vt == VT_BSTR_BLOB)
    value_.vt = VT_BSTR;
  VariantClear(&value_);
}
