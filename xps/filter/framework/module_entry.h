// The state and entry points every filter library has around its filter class. Each
// library's DllMain, DllCanUnloadNow and DllGetClassObject call these with its own class
// ID and creator; the framework is linked into each library separately, so each library
// has its own module state.
#pragma once

#include "xps/platform/com/unknown.h"

// Makes the filter object and queries it for riid (see CreateComObject).
using FilterCreator = HRESULT (*)(REFIID riid, void** ppv);

// Keeps the module handle on process attach; TRUE for every reason.
BOOL ModuleDllMain(HINSTANCE instance, DWORD reason, void* reserved);

// S_FALSE while the module lock count is non-zero, else S_OK. Filter objects do not lock
// the module, so this answers S_OK even while they live: a host must not unload a
// library while it holds objects from it.
HRESULT ModuleDllCanUnloadNow();

// The library's own class ID goes to create; any other gives CLASS_E_CLASSNOTAVAILABLE
// and leaves ppv untouched.
HRESULT ModuleDllGetClassObject(REFCLSID requested,
                                REFCLSID own,
                                FilterCreator create,
                                REFIID riid,
                                void** ppv);

// The handle DllMain was given on process attach; null before.
HINSTANCE ModuleInstance();
