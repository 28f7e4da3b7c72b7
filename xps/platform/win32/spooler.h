// The spooler's job control, over printer objects that the pipeline host owns.
#pragma once

#include "xps/platform/win32/types.h"

#define JOB_CONTROL_PAUSE 1
#define JOB_CONTROL_RESUME 2
#define JOB_CONTROL_CANCEL 3
#define JOB_CONTROL_RESTART 4
#define JOB_CONTROL_DELETE 5

// A printer handle that the host hands to filters is the address of one of these.
// The marker lets SetJobW refuse a handle that is not a printer.
class SpoolerPrinter {
 public:
  static constexpr uint32_t kMarker = 0x544E5250;  // "PRNT"

  // Carries out a job command; FALSE when the spooler refuses it.
  virtual BOOL SetJob(DWORD jobId, DWORD level, BYTE* info, DWORD command) = 0;

  uint32_t marker() const { return marker_; }

 protected:
  ~SpoolerPrinter() = default;

 private:
  uint32_t marker_ = kMarker;
};

// FALSE for a null or foreign handle; else what the printer object answers.
BOOL SetJobW(HANDLE printer, DWORD jobId, DWORD level, BYTE* info, DWORD command);
