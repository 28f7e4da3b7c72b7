// One run of the pipeline: reads the input package, loads and creates the filters,
// connects them by queues (each filter on its own thread), writes the output
// package to a temporary file and moves it into place only when every filter has
// finished and nothing ended the run early.
#pragma once

#include <memory>
#include <vector>

#include "xps/host/part_content.h"
#include "xps/host/pipeline_configuration.h"
#include "xps/host/run_options.h"
#include "xps/host/run_state.h"

class PipelineRun {
 public:
  // The id of the one job each run is; the spooler deletes nothing else.
  static constexpr DWORD kJobId = 1;

  explicit PipelineRun(RunOptions options);
  RunOutcome Run();

  // The ticket filters get when no --ticket is given: a PrintTicket with no
  // features, so every setting takes its default.
  static const char* EmptyTicket();

 private:
  RunOptions options_;
};
