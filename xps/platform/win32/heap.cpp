#include "xps/platform/win32/heap.h"

#include <atomic>
#include <cstdlib>

namespace {

int g_heapTag = 0;
std::atomic<int> g_skip{0};
std::atomic<int> g_failures{0};

bool ShouldFail() {
  if (g_failures.load() <= 0) return false;
  if (g_skip.load() > 0) {
    --g_skip;
    return false;
  }
  --g_failures;
  return true;
}

}  // namespace

HANDLE GetProcessHeap() { return &g_heapTag; }

void* HeapAlloc(HANDLE heap, DWORD, SIZE_T bytes) {
  if (heap == nullptr || ShouldFail()) return nullptr;
  return std::malloc(bytes == 0 ? 1 : bytes);
}

void* HeapReAlloc(HANDLE heap, DWORD, void* block, SIZE_T bytes) {
  if (heap == nullptr || block == nullptr || ShouldFail()) return nullptr;
  return std::realloc(block, bytes == 0 ? 1 : bytes);
}

BOOL HeapFree(HANDLE heap, DWORD, void* block) {
  if (heap == nullptr) return FALSE;
  std::free(block);
  return TRUE;
}

void SetHeapFailuresForTesting(int skip, int count) {
  g_skip.store(skip);
  g_failures.store(count);
}
