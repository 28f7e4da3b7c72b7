#include "xps/host/manager_control.h"

#include "xps/host/text.h"

ManagerControl::ManagerControl(std::string filterName, RunState* run)
    : filterName_(std::move(filterName)), run_(run) {}

HRESULT ManagerControl::QueryInterface(REFIID riid, void** ppv) {
  return QueryAmong<IPrintPipelineManagerControl>(riid, ppv);
}

HRESULT ManagerControl::RequestShutdown(HRESULT hrReason, IImgErrorInfo*) {
  RunOutcome outcome;
  outcome.code = hrReason;
  outcome.filter = filterName_;
  if (hrReason == kPrintCancelled) {
    outcome.end = RunEnd::kCancelled;
    outcome.message = "the job was cancelled by filter " + filterName_;
  } else {
    outcome.end = RunEnd::kFailed;
    outcome.message = "filter " + filterName_ + " asked to stop the job";
  }
  run_->Stop(std::move(outcome));
  return S_OK;
}

HRESULT ManagerControl::FilterFinished() {
  ++finished_;
  return S_OK;
}
