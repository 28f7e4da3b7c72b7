// The pipeline manager control one filter reports to: a request to shut the
// pipeline down ends the run (as cancelled for the print-cancelled code, as a
// failure for any other); the filter's finish is counted.
#pragma once

#include <atomic>
#include <string>

#include "xps/host/com_object.h"
#include "xps/host/run_state.h"
#include "xps/platform/pipeline/pipeline_filter.h"

class ManagerControl : public ComObject<IPrintPipelineManagerControl> {
 public:
  // HRESULT_FROM_WIN32(ERROR_PRINT_CANCELLED): the job ends without an error.
  static constexpr HRESULT kPrintCancelled = HRESULT_FROM_WIN32(ERROR_PRINT_CANCELLED);

  ManagerControl(std::string filterName, RunState* run);

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  HRESULT RequestShutdown(HRESULT hrReason, IImgErrorInfo* pReason) override;
  HRESULT FilterFinished() override;

  int finishCount() const { return finished_.load(); }

 private:
  const std::string filterName_;
  RunState* run_;
  std::atomic<int> finished_{0};
};
