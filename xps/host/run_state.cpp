/*
 * Keeps the first outcome reported and runs the stop handler for it; later Stop calls change
 * nothing and return false. One mutex guards the outcome, the handler and the flag that says the
 * handler is running.
 */
#include "xps/host/run_state.h"

void RunState::SetStopHandler(std::function<void()> handler) {
  std::unique_lock<std::mutex> hold(lock_);
  // The handler must not call this itself: it would wait for its own return.
  handlerReturned_.wait(hold, [this] { return !handlerRunning_; });
  handler_ = std::move(handler);
}

bool RunState::Stop(RunOutcome outcome) {
  std::function<void()> handler;
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (outcome_)
      return false;
    outcome_ = std::move(outcome);
    // Copied so that it can be called after the lock is released; the flag, set under the same
    // lock, makes SetStopHandler wait for that call.
    handler = handler_;
    handlerRunning_ = static_cast<bool>(handler);
  }
  // Outside the lock: the handler calls into filters, which may call back.
  if (handler) {
    handler();
    std::lock_guard<std::mutex> hold(lock_);
    handlerRunning_ = false;
    handlerReturned_.notify_all();
  }
  return true;
}

bool RunState::Stop(RunEnd end, HRESULT code, std::string message) {
  RunOutcome outcome;
  outcome.end = end;
  outcome.code = code;
  outcome.message = std::move(message);
  return Stop(std::move(outcome));
}

void RunState::NoteFilterResult(const std::string& filter, HRESULT result) {
  std::lock_guard<std::mutex> hold(lock_);
  // A success code is ignored, so the code given with the deletion stands unless the same filter
  // also reports a failure.
  if (outcome_ && outcome_->end == RunEnd::kDeleted && outcome_->filter == filter &&
      FAILED(result)) {
    outcome_->code = result;
  }
}

bool RunState::stopped() {
  std::lock_guard<std::mutex> hold(lock_);
  return outcome_.has_value();
}

std::optional<RunOutcome> RunState::outcome() {
  std::lock_guard<std::mutex> hold(lock_);
  return outcome_;
}
