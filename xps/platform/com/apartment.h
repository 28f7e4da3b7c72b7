// COM apartments: CoInitializeEx and CoUninitialize keep a per-thread count.
#pragma once

#include "xps/platform/com/hresult.h"

#define COINIT_MULTITHREADED 0x0
#define COINIT_APARTMENTTHREADED 0x2
// Flags beside the apartment kind; they do not change the apartment a thread is in.
#define COINIT_DISABLE_OLE1DDE 0x4
#define COINIT_SPEED_OVER_MEMORY 0x8

// S_OK for the first initialisation of a thread, S_FALSE for each nested one,
// RPC_E_CHANGED_MODE when the thread is already in the other kind of apartment. Only the
// apartment kind is compared; the other flags are accepted and have no effect.
HRESULT CoInitializeEx(void* reserved, DWORD coInit);
void CoUninitialize();

// Number of unbalanced CoInitializeEx calls on the calling thread (for tests).
int CoInitializeCountForThread();
// Makes the next CoInitializeEx calls on every thread fail with hr; S_OK to stop (for tests).
void SetCoInitializeFailureForTesting(HRESULT hr);
