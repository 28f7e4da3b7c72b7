// One run of the pipeline: checks the output, reads the tickets and the input
// package, loads and creates the filters, connects them by queues (each filter on
// its own thread), writes the output package to a temporary file and moves it
// into place only when every filter has finished and nothing ended the run early.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

#include "xps/host/run_options.h"
#include "xps/host/run_state.h"

class PipelineRun {
 public:
  // The id of the one job each run is; the spooler deletes nothing else.
  static constexpr DWORD kJobId = 1;
  // How long the filters have to end after a signal has asked them to shut down;
  // a filter that is still running then is left behind, and the process ends.
  static constexpr std::chrono::seconds kShutdownWait{3};

  explicit PipelineRun(RunOptions options);
  PipelineRun(const PipelineRun&) = delete;
  PipelineRun& operator=(const PipelineRun&) = delete;

  RunOutcome Run();

  // Ends the run as interrupted by signal: the filters are asked to shut down and
  // the output is removed. Safe on any thread, before, during or after Run. Returns
  // once Run has returned; when the filters do not end within kShutdownWait, it
  // removes the output itself and ends the process with 128 + signal.
  void Interrupt(int signal);

  // The ticket filters get when no --ticket is given: a PrintTicket with no
  // features, so every setting takes its default.
  static const char* EmptyTicket();

 private:
  struct Pipeline;
  using Step = std::optional<RunOutcome> (PipelineRun::*)(Pipeline&);

  RunOutcome RunSteps();
  // The steps of a run, in order; each answers the outcome when it ends the run.
  std::optional<RunOutcome> PrepareOutput(Pipeline& pipeline);
  std::optional<RunOutcome> LoadTickets(Pipeline& pipeline);
  std::optional<RunOutcome> OpenInput(Pipeline& pipeline);
  std::optional<RunOutcome> LoadFilters(Pipeline& pipeline);
  std::optional<RunOutcome> ConnectFilters(Pipeline& pipeline);
  std::optional<RunOutcome> StartFilters(Pipeline& pipeline);
  std::optional<RunOutcome> PassParts(Pipeline& pipeline);
  std::optional<RunOutcome> CommitOutput(Pipeline& pipeline);
  void FillPropertyBag(Pipeline& pipeline);
  // Ends the run for part content that cannot be read from the package or kept (no
  // temporary file takes it), whichever thread found it.
  void StopForContent(const std::string& message, HRESULT code);

  // The temporary output, which Interrupt removes when the filters do not stop.
  void NoteTemporaryOutput(const std::string& path);
  [[noreturn]] void AbandonProcess(int signal);

  RunOptions options_;
  // Outlives every piece of a run, since each reports to it.
  RunState run_;

  std::mutex lock_;
  std::condition_variable ended_;
  bool runEnded_ = false;
  std::string temporaryOutput_;
};
