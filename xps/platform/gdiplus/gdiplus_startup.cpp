/*
 * Hands out start-up tokens from a counter and keeps the open ones in a set until they are shut
 * down. One mutex guards the counter, the set and the forced failure, so start-ups, shutdowns and
 * the test hooks may run on different threads.
 */
#include "xps/platform/gdiplus/gdiplus_startup.h"

#include <mutex>
#include <set>

namespace {

std::mutex g_mutex;
std::set<ULONG_PTR> g_openTokens;
// Starts at 1 because a token must not be zero.
ULONG_PTR g_nextToken = 1;
Gdiplus::Status g_forcedFailure = Gdiplus::Ok;

}  // namespace

namespace Gdiplus {

Status GdiplusStartup(ULONG_PTR* token,
                      const GdiplusStartupInput* input,
                      GdiplusStartupOutput* output) {
  if (token == nullptr || input == nullptr)
    return InvalidParameter;
  if (input->GdiplusVersion != 1)
    return UnsupportedGdiplusVersion;
  if (input->SuppressBackgroundThread && output == nullptr)
    return InvalidParameter;
  std::lock_guard<std::mutex> lock(g_mutex);
  // Tested after the arguments, so a bad argument keeps its own error while a failure is forced;
  // no token is used up.
  if (g_forcedFailure != Ok)
    return g_forcedFailure;
  *token = g_nextToken++;
  g_openTokens.insert(*token);
  if (output != nullptr)
    *output = GdiplusStartupOutput{};
  return Ok;
}

void GdiplusShutdown(ULONG_PTR token) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_openTokens.erase(token);
}

}  // namespace Gdiplus

int GdiplusOpenStartupsForTesting() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return static_cast<int>(g_openTokens.size());
}

void SetGdiplusStartupFailureForTesting(Gdiplus::Status status) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_forcedFailure = status;
}
