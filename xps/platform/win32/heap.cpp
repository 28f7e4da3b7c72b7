#include "xps/platform/win32/heap.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace {

int g_heapTag = 0;

// The injected failures: allocations still to let through (high half) and failures to
// give after them (low half), in one word so that each allocation takes its decision
// and counts it down in one atomic step, whatever other threads allocate meanwhile.
std::atomic<uint64_t> g_injection{0};

uint64_t Pack(uint32_t skip, uint32_t failures) {
  return (static_cast<uint64_t>(skip) << 32) | failures;
}

bool ShouldFail() {
  uint64_t state = g_injection.load();
  for (;;) {
    const uint32_t skip = static_cast<uint32_t>(state >> 32);
    const uint32_t failures = static_cast<uint32_t>(state);
    if (failures == 0)
      return false;
    const uint64_t next = skip > 0 ? Pack(skip - 1, failures) : Pack(0, failures - 1);
    if (g_injection.compare_exchange_weak(state, next))
      return skip == 0;
  }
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
  const uint32_t skipped = skip > 0 ? static_cast<uint32_t>(skip) : 0;
  const uint32_t failures = count > 0 ? static_cast<uint32_t>(count) : 0;
  g_injection.store(Pack(skipped, failures));
}
