// Global memory blocks (HGLOBAL), the storage under a memory stream.
#pragma once

#include "xps/platform/win32/types.h"

using HGLOBAL = HANDLE;

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040

// A block of bytes bytes (zeroed with GMEM_ZEROINIT); null when out of memory.
// Every block is moveable: GlobalLock gives the current address of its bytes.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// Changes the block's size in place of its handle; the first bytes are kept and new ones
// zeroed with GMEM_ZEROINIT. Null, with the block unchanged, when out of memory.
HGLOBAL GlobalReAlloc(HGLOBAL block, SIZE_T bytes, UINT flags);
// The block's size in bytes; 0 for null.
SIZE_T GlobalSize(HGLOBAL block);
// The address of the block's bytes, valid until the block is resized or freed; null for null.
void* GlobalLock(HGLOBAL block);
// FALSE: the block is unlocked.
BOOL GlobalUnlock(HGLOBAL block);
// Null on success (also for a null block).
HGLOBAL GlobalFree(HGLOBAL block);
