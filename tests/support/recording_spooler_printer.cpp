/*
 * Appends each SetJob call to a list under a mutex, which calls() also takes to copy it; of info,
 * just whether a pointer came is kept.
 */
#include "tests/support/recording_spooler_printer.h"

#include "xps/platform/win32/security.h"

namespace xps_test {

BOOL RecordingSpoolerPrinter::SetJob(DWORD jobId, DWORD level, BYTE* info, DWORD command) {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.push_back(SetJobCall{jobId, level, info != nullptr, command, IsImpersonating()});
  return answer_;
}

std::vector<SetJobCall> RecordingSpoolerPrinter::calls() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return calls_;
}

}  // namespace xps_test
