// GDI+ start-up and shutdown. Nothing here needs global set-up on Linux; the stand-in
// checks the arguments as GDI+ does and counts the open start-ups so that tests can see
// that each one is shut down again.
#pragma once

#include "xps/platform/gdiplus/gdiplus_status.h"
#include "xps/platform/win32/types.h"

namespace Gdiplus {

using DebugEventProc = void (*)(int level, char* message);

struct GdiplusStartupInput {
  UINT32 GdiplusVersion = 1;
  DebugEventProc DebugEventCallback = nullptr;
  BOOL SuppressBackgroundThread = FALSE;
  BOOL SuppressExternalCodecs = FALSE;
};

struct GdiplusStartupOutput {
  void* NotificationHook = nullptr;
  void* NotificationUnhook = nullptr;
};

// Ok and a non-zero token; InvalidParameter for a null token or input, or a background
// thread suppressed without an output for the hooks; UnsupportedGdiplusVersion for a
// version other than 1.
Status GdiplusStartup(ULONG_PTR* token,
                      const GdiplusStartupInput* input,
                      GdiplusStartupOutput* output);
// Ends the start-up that gave token; an unknown token is ignored.
void GdiplusShutdown(ULONG_PTR token);

}  // namespace Gdiplus

// Start-ups not yet shut down (for tests).
int GdiplusOpenStartupsForTesting();
// Makes every GdiplusStartup fail with status until called with Ok (for tests).
void SetGdiplusStartupFailureForTesting(Gdiplus::Status status);
