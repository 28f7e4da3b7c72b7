#include "xps/platform/win32/global_memory.h"

#include <cstring>
#include <new>

#include "xps/platform/win32/heap.h"

namespace {

// A handle is the address of this record; the bytes live on the process heap, so that
// the heap's test hooks reach them.
struct GlobalBlock {
  BYTE* bytes = nullptr;
  SIZE_T size = 0;
  SIZE_T capacity = 0;
};

GlobalBlock* FromHandle(HGLOBAL block) {
  return static_cast<GlobalBlock*>(block);
}

// Grows by doubling so that a stream written in many small pieces reallocates rarely.
bool Reserve(GlobalBlock* block, SIZE_T bytes) {
  if (bytes <= block->capacity)
    return true;
  SIZE_T capacity = block->capacity < 64 ? 64 : block->capacity;
  while (capacity < bytes) {
    capacity = capacity > static_cast<SIZE_T>(-1) / 2 ? bytes : capacity * 2;
  }
  void* grown = block->bytes == nullptr ? HeapAlloc(GetProcessHeap(), 0, capacity)
                                        : HeapReAlloc(GetProcessHeap(), 0, block->bytes, capacity);
  if (grown == nullptr)
    return false;
  block->bytes = static_cast<BYTE*>(grown);
  block->capacity = capacity;
  return true;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  GlobalBlock* block = new (std::nothrow) GlobalBlock;
  if (block == nullptr)
    return nullptr;
  if (GlobalReAlloc(block, bytes, flags) == nullptr) {
    delete block;
    return nullptr;
  }
  return block;
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, SIZE_T bytes, UINT flags) {
  GlobalBlock* block = FromHandle(handle);
  if (block == nullptr || !Reserve(block, bytes))
    return nullptr;
  if (bytes > block->size && (flags & GMEM_ZEROINIT) != 0) {
    std::memset(block->bytes + block->size, 0, bytes - block->size);
  }
  block->size = bytes;
  return block;
}

SIZE_T GlobalSize(HGLOBAL handle) {
  const GlobalBlock* block = FromHandle(handle);
  return block == nullptr ? 0 : block->size;
}

void* GlobalLock(HGLOBAL handle) {
  GlobalBlock* block = FromHandle(handle);
  if (block == nullptr)
    return nullptr;
  // A block of size 0 still answers a valid address.
  if (block->bytes == nullptr && !Reserve(block, 1))
    return nullptr;
  return block->bytes;
}

// No lock count is kept, so every unlock leaves the block unlocked (FALSE, as for the last
// unlock on Windows).
BOOL GlobalUnlock(HGLOBAL) {
  return FALSE;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
  GlobalBlock* block = FromHandle(handle);
  if (block == nullptr)
    return nullptr;
  if (block->bytes != nullptr)
    HeapFree(GetProcessHeap(), 0, block->bytes);
  delete block;
  return nullptr;
}
