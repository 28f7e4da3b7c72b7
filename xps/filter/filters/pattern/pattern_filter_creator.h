// Makes the pattern filter object and queries it for riid: E_POINTER for a null ppv,
// E_OUTOFMEMORY or a constructor's HRESULT when it cannot be made, E_NOINTERFACE (the
// object destroyed again) for an interface it does not answer.
#pragma once

#include "xps/platform/com/unknown.h"

HRESULT CreatePatternFilter(REFIID riid, void** ppv);
