// VARIANT: a tagged value as OLE automation passes it.
#pragma once

#include "xps/platform/com/bstr.h"
#include "xps/platform/com/unknown.h"

using VARTYPE = uint16_t;
using VARIANT_BOOL = int16_t;
#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)

enum VARENUM : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R8 = 5,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
  VT_VOID = 24,
  VT_HRESULT = 25,
  VT_PTR = 26,
  VT_INT_PTR = 37,
  VT_UINT_PTR = 38,
  VT_BSTR_BLOB = 0x0FFF,
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
};

struct VARIANT {
  VARTYPE vt;
  WORD wReserved1;
  WORD wReserved2;
  WORD wReserved3;
  union {
    LONGLONG llVal;
    ULONGLONG ullVal;
    LONG lVal;
    ULONG ulVal;
    INT intVal;
    UINT uintVal;
    SHORT iVal;
    USHORT uiVal;
    BYTE bVal;
    double dblVal;
    VARIANT_BOOL boolVal;
    HRESULT scode;
    BSTR bstrVal;
    IUnknown* punkVal;
    void* byref;
    LONG_PTR intPtrVal;
    ULONG_PTR uintPtrVal;
  };
};
using VARIANTARG = VARIANT;

void VariantInit(VARIANT* value);
// Frees a BSTR, releases an interface, and leaves the value VT_EMPTY.
HRESULT VariantClear(VARIANT* value);
// Deep copy: a BSTR is duplicated, an interface gets a reference.
HRESULT VariantCopy(VARIANT* destination, const VARIANT* source);
