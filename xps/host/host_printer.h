// The printer behind "PrinterHandle". It knows one job, the running one: deleting
// it ends the run; every other command, and every other job id, is refused.
#pragma once

#include <atomic>

#include "xps/host/run_state.h"
#include "xps/platform/win32/spooler.h"

class HostPrinter final : public SpoolerPrinter {
 public:
  HostPrinter(DWORD jobId, RunState* run);
  ~HostPrinter() = default;

  BOOL SetJob(DWORD jobId, DWORD level, BYTE* info, DWORD command) override;
  // The handle filters receive: the address of the SpoolerPrinter.
  HANDLE handle() { return static_cast<SpoolerPrinter*>(this); }

 private:
  const DWORD jobId_;
  RunState* run_;
};
