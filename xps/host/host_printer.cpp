/*
 * Turns a filter's delete command for the running job into a deleted outcome, which SetJob passes
 * to the RunState along with the name of the filter at work.
 */
#include "xps/host/host_printer.h"

#include <string>

#include "xps/host/filter_stage.h"
#include "xps/platform/com/hresult.h"

HostPrinter::HostPrinter(DWORD jobId, RunState* run) : jobId_(jobId), run_(run) {}

BOOL HostPrinter::SetJob(DWORD jobId, DWORD, BYTE*, DWORD command) {
  if (command != JOB_CONTROL_DELETE || jobId != jobId_)
    return FALSE;
  // The name may be missing; the message then ends in "filter ?".
  const std::string* filter = FilterStage::CurrentFilterName();
  RunOutcome outcome;
  outcome.end = RunEnd::kDeleted;
  // Until the filter's StartOperation gives its reason (RunState::NoteFilterResult).
  outcome.code = E_ABORT;
  outcome.filter = filter != nullptr ? *filter : std::string("?");
  outcome.message = "the job was deleted by filter " + outcome.filter;
  run_->Stop(std::move(outcome));
  return TRUE;
}
