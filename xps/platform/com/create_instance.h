// CoCreateInstance over the in-process table of the classes the filters create.
#pragma once

#include "xps/platform/com/unknown.h"

#define CLSCTX_INPROC_SERVER 0x1
#define CLSCTX_INPROC_HANDLER 0x2
#define CLSCTX_LOCAL_SERVER 0x4
#define CLSCTX_ALL 0x17
#define CLSCTX_SERVER 0x15

// Creates an object of class clsid and queries it for riid. Classes outside the
// table give REGDB_E_CLASSNOTREG; aggregation is not supported (CLASS_E_NOAGGREGATION).
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** ppv);

#define CLASS_E_NOAGGREGATION MakeHresult(0x80040110u)

// One entry of the class table: a class ID and the function that makes its objects.
struct InProcessClass {
  const CLSID* clsid;
  HRESULT (*create)(REFIID riid, void** ppv);
};
