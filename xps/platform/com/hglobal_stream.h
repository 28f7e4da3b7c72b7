// A growable memory stream over a global memory block.
#pragma once

#include "xps/platform/com/stream.h"
#include "xps/platform/win32/global_memory.h"

// Makes an IStream over block, or over a new empty block when block is null. The stream's
// size starts as the block's size and grows as it is written. With deleteOnRelease TRUE the
// block is freed when the last stream over it (clones included) is released; otherwise it
// stays with the caller, who finds it with GetHGlobalFromStream and frees it with GlobalFree.
HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, IStream** stream);

// The block under a stream made by CreateStreamOnHGlobal; E_INVALIDARG for any other stream.
HRESULT GetHGlobalFromStream(IStream* stream, HGLOBAL* block);
