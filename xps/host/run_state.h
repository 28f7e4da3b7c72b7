// How a run ends, decided once by the first event that ends it (a filter asking
// to stop, the job deleted, a package that cannot be read or written, a signal),
// and the stop that event sets off in every thread.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "xps/platform/com/hresult.h"

enum class RunEnd {
  kDone,         // exit 0
  kFailed,       // exit 1
  kUsage,        // exit 2: an argument names something the run cannot use
  kCancelled,    // exit 3: a filter cancelled the job (the end of a form-create job)
  kDeleted,      // exit 4: a filter deleted the job
  kInterrupted,  // exit 128 + the signal
};

struct RunOutcome {
  RunEnd end = RunEnd::kDone;
  HRESULT code = S_OK;
  std::string message;
  // The filter that ended the run, when one did.
  std::string filter;
  // The signal that interrupted the run.
  int signal = 0;
  // Lines for the user about a run that succeeded (what the output lost).
  std::vector<std::string> notes;
};

class RunState {
 public:
  // Called once, by the first Stop, on its thread: stops the other threads.
  // Waits for a handler that is running to return, so that what the old handler
  // refers to may go once this returns.
  void SetStopHandler(std::function<void()> handler);

  // Ends the run unless something ended it before; true for the first call.
  bool Stop(RunOutcome outcome);
  bool Stop(RunEnd end, HRESULT code, std::string message);
  // The result a filter's StartOperation gave: it becomes the code of a job that
  // filter deleted, which the deletion itself does not tell.
  void NoteFilterResult(const std::string& filter, HRESULT result);
  bool stopped();
  std::optional<RunOutcome> outcome();

 private:
  std::mutex lock_;
  std::condition_variable handlerReturned_;
  std::function<void()> handler_;
  bool handlerRunning_ = false;
  std::optional<RunOutcome> outcome_;
};
