/*
 * Keeps one process-wide atomic count of held bytes, changed from any thread without a lock.
 */
#include "xps/host/content_budget.h"

#include <atomic>

#include "xps/host/host_limits.h"

namespace {

std::atomic<uint64_t> g_held{0};

}  // namespace

bool ContentBudget::TryTake(uint64_t bytes) {
  uint64_t held = g_held.load(std::memory_order_relaxed);
  do {
    // Subtracting first keeps the test from overflowing, as held + bytes could for a huge request.
    if (bytes > host_limits::kHeldContentBudgetBytes - held)
      return false;
  } while (!g_held.compare_exchange_weak(held, held + bytes, std::memory_order_relaxed));
  return true;
}

void ContentBudget::Give(uint64_t bytes) {
  g_held.fetch_sub(bytes, std::memory_order_relaxed);
}

uint64_t ContentBudget::Held() {
  return g_held.load(std::memory_order_relaxed);
}
