/*
 * Answers version queries from one shared record, which the setters change under the same mutex,
 * so a query never sees a half-made change.
 */
#include "xps/platform/win32/version.h"

#include <mutex>

namespace {

struct VersionAnswer {
  DWORD major = 10;
  DWORD minor = 0;
  WCHAR servicePack[128] = {};
  bool fail = false;
};

std::mutex g_mutex;
VersionAnswer g_answer;

}  // namespace

BOOL GetVersionExW(OSVERSIONINFOW* info) {
  // The caller sets the size first, to at least 276 bytes: five DWORDs and 128 two-byte units.
  if (info == nullptr || info->dwOSVersionInfoSize < sizeof(OSVERSIONINFOW)) return FALSE;
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_answer.fail) return FALSE;
  info->dwMajorVersion = g_answer.major;
  info->dwMinorVersion = g_answer.minor;
  info->dwBuildNumber = 19045;
  info->dwPlatformId = 2;  // VER_PLATFORM_WIN32_NT
  for (size_t i = 0; i < 128; ++i) info->szCSDVersion[i] = g_answer.servicePack[i];
  return TRUE;
}

void SetVersionForTesting(DWORD major, DWORD minor, const WCHAR* servicePack) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_answer.major = major;
  g_answer.minor = minor;
  size_t i = 0;
  // Stops at 127 units to leave room for the terminator; null gives an empty text.
  for (; servicePack != nullptr && servicePack[i] != 0 && i < 127; ++i) {
    g_answer.servicePack[i] = servicePack[i];
  }
  // Clears what a longer earlier text left behind.
  for (; i < 128; ++i) g_answer.servicePack[i] = 0;
}

// Leaves the stored version untouched, so clearing the failure brings it back.
void SetVersionFailureForTesting(bool fail) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_answer.fail = fail;
}

void ResetVersionForTesting() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_answer = VersionAnswer{};
}
