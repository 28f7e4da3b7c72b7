/*
 * Turns the real-time clock into 100-nanosecond ticks since 1601 and splits the count into the two
 * 32-bit halves of a FILETIME.
 */
#include "xps/platform/com/file_time.h"

#include <ctime>

namespace {
// Seconds from 1601-01-01 to 1970-01-01.
constexpr ULONGLONG kEpochDifferenceSeconds = 11644473600ull;
}  // namespace

HRESULT CoFileTimeNow(FILETIME* now) {
  if (now == nullptr) return E_INVALIDARG;
  timespec ts{};
  if (clock_gettime(CLOCK_REALTIME, &ts) != 0) return E_FAIL;
  // At 1 s and 250 ns after the start of 1970 this gives 116444736010000002: the last 50 ns are
  // dropped.
  const ULONGLONG ticks = (static_cast<ULONGLONG>(ts.tv_sec) + kEpochDifferenceSeconds) * 10000000ull +
                          static_cast<ULONGLONG>(ts.tv_nsec) / 100;
  now->dwLowDateTime = static_cast<DWORD>(ticks);
  now->dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  return S_OK;
}
