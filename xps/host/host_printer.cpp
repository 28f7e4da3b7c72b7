#include "xps/host/host_printer.h"

#include <string>

#include "xps/host/filter_stage.h"
#include "xps/platform/com/hresult.h"

HostPrinter::HostPrinter(DWORD jobId, RunState* run) : jobId_(jobId), run_(run) {}

BOOL HostPrinter::SetJob(DWORD jobId, DWORD, BYTE*, DWORD command) {
  if (command != JOB_CONTROL_DELETE || jobId != jobId_)
    return FALSE;
  const std::string* filter = FilterStage::CurrentFilterName();
  run_->Stop(RunEnd::kDeleted, E_ABORT,
             "the job was deleted by filter " + (filter != nullptr ? *filter : std::string("?")));
  return TRUE;
}
