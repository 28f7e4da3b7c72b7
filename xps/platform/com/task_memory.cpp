/*
 * Serves task memory from the C heap, with an atomic countdown that lets tests make allocations
 * fail.
 */
#include "xps/platform/com/task_memory.h"

#include <atomic>
#include <cstdlib>

namespace {
std::atomic<int> g_failures{0};
}

void* CoTaskMemAlloc(SIZE_T bytes) {
  int pending = g_failures.load();
  while (pending > 0) {
    // A failed exchange reloads pending, so threads racing here never use up the same failure
    // twice.
    if (g_failures.compare_exchange_weak(pending, pending - 1)) return nullptr;
  }
  // malloc(0) may return null, which would look like a failure.
  return std::malloc(bytes == 0 ? 1 : bytes);
}

void* CoTaskMemRealloc(void* block, SIZE_T bytes) { return std::realloc(block, bytes == 0 ? 1 : bytes); }

void CoTaskMemFree(void* block) { std::free(block); }

void SetCoTaskMemAllocFailuresForTesting(int count) { g_failures.store(count); }
