#include "xps/host/manager_control.h"

#include "xps/host/text.h"

ManagerControl::ManagerControl(std::string filterName, RunState* run)
    : filterName_(std::move(filterName)), run_(run) {}

HRESULT ManagerControl::QueryInterface(REFIID riid, void** ppv) {
  return QueryAmong<IPrintPipelineManagerControl>(riid, ppv);
}

HRESULT ManagerControl::RequestShutdown(HRESULT hrReason, IImgErrorInfo*) {
  if (hrReason == kPrintCancelled) {
    run_->Stop(RunEnd::kCancelled, hrReason, "the job was cancelled by filter " + filterName_);
  } else {
    run_->Stop(RunEnd::kFailed, hrReason, "filter " + filterName_ + " asked to stop the job");
  }
  return S_OK;
}

HRESULT ManagerControl::FilterFinished() {
  ++finished_;
  return S_OK;
}
