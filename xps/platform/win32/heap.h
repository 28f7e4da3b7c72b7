// The process heap.
#pragma once

#include "xps/platform/win32/types.h"

HANDLE GetProcessHeap();
// flags must be 0; null on failure.
void* HeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes);
void* HeapReAlloc(HANDLE heap, DWORD flags, void* block, SIZE_T bytes);
BOOL HeapFree(HANDLE heap, DWORD flags, void* block);

// Makes the allocation after the next `skip` successful ones fail, count times (for tests).
void SetHeapFailuresForTesting(int skip, int count);
