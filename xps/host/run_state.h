// How a run ends, decided once by the first event that ends it (a filter asking
// to stop, the job deleted, a package that cannot be read or written), and the
// stop that event sets off in every thread.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "xps/platform/com/hresult.h"

enum class RunEnd {
  kDone,       // exit 0
  kFailed,     // exit 1
  kCancelled,  // exit 3: a filter cancelled the job (the end of a form-create job)
  kDeleted,    // exit 4: a filter deleted the job
};

struct RunOutcome {
  RunEnd end = RunEnd::kDone;
  HRESULT code = S_OK;
  std::string message;
};

class RunState {
 public:
  // Called once, by the first Stop, on its thread: stops the other threads.
  void SetStopHandler(std::function<void()> handler);

  // Ends the run unless something ended it before; true for the first call.
  bool Stop(RunEnd end, HRESULT code, std::string message);
  bool stopped();
  std::optional<RunOutcome> outcome();

 private:
  std::mutex lock_;
  std::function<void()> handler_;
  std::optional<RunOutcome> outcome_;
};
