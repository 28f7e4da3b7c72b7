/*
 * Checks a printer handle's marker, then forwards the job command unchanged to the object's
 * virtual SetJob.
 */
#include "xps/platform/win32/spooler.h"

BOOL SetJobW(HANDLE printer, DWORD jobId, DWORD level, BYTE* info, DWORD command) {
  if (printer == nullptr) return FALSE;
  auto* object = static_cast<SpoolerPrinter*>(printer);
  if (object->marker() != SpoolerPrinter::kMarker) return FALSE;
  return object->SetJob(jobId, level, info, command);
}
