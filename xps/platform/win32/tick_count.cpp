/*
 * Answers the time from the system clocks, or from stored values while a shared flag is set.
 */
#include "xps/platform/win32/tick_count.h"

#include <atomic>

namespace {
std::atomic<bool> g_fixed{false};
std::atomic<DWORD> g_tickCount{0};
std::atomic<time_t> g_seconds{0};
}  // namespace

DWORD GetTickCount() {
  if (g_fixed.load()) return g_tickCount.load();
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // Keeps the low 32 bits, so the count wraps to 0 after 4294967295 ms, about 49.7 days.
  return static_cast<DWORD>(static_cast<uint64_t>(ts.tv_sec) * 1000u +
                            static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
}

time_t CurrentTimeSeconds() { return g_fixed.load() ? g_seconds.load() : time(nullptr); }

void SetClockForTesting(bool fixed, DWORD tickCount, time_t seconds) {
  g_tickCount.store(tickCount);
  g_seconds.store(seconds);
  // Stored last, so a reader that sees the clock become fixed finds both values in place.
  g_fixed.store(fixed);
}
