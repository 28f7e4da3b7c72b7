// COM task memory: blocks handed across an interface and freed by the receiver.
#pragma once

#include "xps/platform/win32/types.h"

void* CoTaskMemAlloc(SIZE_T bytes);
void* CoTaskMemRealloc(void* block, SIZE_T bytes);
void CoTaskMemFree(void* block);

// Makes the next count CoTaskMemAlloc calls fail (for tests); 0 to stop.
void SetCoTaskMemAllocFailuresForTesting(int count);
