// A spooler printer that records every SetJob call, with whether the calling thread
// was impersonating the job's user at that moment. Its handle goes into the
// property bag as "PrinterHandle".
#pragma once

#include <mutex>
#include <vector>

#include "xps/platform/win32/spooler.h"

namespace xps_test {

struct SetJobCall {
  DWORD jobId;
  DWORD level;
  bool infoGiven;
  DWORD command;
  bool impersonating;
};

class RecordingSpoolerPrinter : public SpoolerPrinter {
 public:
  // answer: what SetJob returns (TRUE: the spooler did it).
  explicit RecordingSpoolerPrinter(BOOL answer = TRUE) : answer_(answer) {}
  ~RecordingSpoolerPrinter() = default;
  RecordingSpoolerPrinter(const RecordingSpoolerPrinter&) = delete;
  RecordingSpoolerPrinter& operator=(const RecordingSpoolerPrinter&) = delete;

  BOOL SetJob(DWORD jobId, DWORD level, BYTE* info, DWORD command) override;

  HANDLE handle() { return static_cast<SpoolerPrinter*>(this); }
  void SetAnswer(BOOL answer) { answer_ = answer; }
  std::vector<SetJobCall> calls() const;

 private:
  mutable std::mutex mutex_;
  BOOL answer_;
  std::vector<SetJobCall> calls_;
};

}  // namespace xps_test
