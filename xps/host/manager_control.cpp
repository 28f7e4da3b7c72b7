#include "xps/host/manager_control.h"

#include "xps/host/bstr_holder.h"
#include "xps/host/text.h"

namespace {

// What the filter said about why it stops the job, when it said anything.
std::string DescriptionOf(IImgErrorInfo* reason) {
  if (reason == nullptr)
    return {};
  BstrHolder description;
  if (FAILED(reason->GetDescription(description.Receive())))
    return {};
  return description.Utf8();
}

}  // namespace

ManagerControl::ManagerControl(std::string filterName, RunState* run)
    : filterName_(std::move(filterName)), run_(run) {}

HRESULT ManagerControl::QueryInterface(REFIID riid, void** ppv) {
  return QueryAmong<IPrintPipelineManagerControl>(riid, ppv);
}

HRESULT ManagerControl::RequestShutdown(HRESULT hrReason, IImgErrorInfo* pReason) {
  RunOutcome outcome;
  outcome.code = hrReason;
  outcome.filter = filterName_;
  if (hrReason == kPrintCancelled) {
    outcome.end = RunEnd::kCancelled;
    outcome.message = "the job was cancelled by filter " + filterName_;
  } else {
    outcome.end = RunEnd::kFailed;
    outcome.message = "filter " + filterName_ + " asked to stop the job";
    // The filter's own words say what was wrong and where.
    const std::string why = DescriptionOf(pReason);
    if (!why.empty())
      outcome.message += ": " + why;
  }
  run_->Stop(std::move(outcome));
  return S_OK;
}

HRESULT ManagerControl::FilterFinished() {
  ++finished_;
  return S_OK;
}
