#include "xps/host/run_state.h"

void RunState::SetStopHandler(std::function<void()> handler) {
  std::lock_guard<std::mutex> hold(lock_);
  handler_ = std::move(handler);
}

bool RunState::Stop(RunEnd end, HRESULT code, std::string message) {
  std::function<void()> handler;
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (outcome_)
      return false;
    outcome_ = RunOutcome{end, code, std::move(message)};
    handler = handler_;
  }
  // Outside the lock: the handler calls into filters, which may call back.
  if (handler)
    handler();
  return true;
}

bool RunState::stopped() {
  std::lock_guard<std::mutex> hold(lock_);
  return outcome_.has_value();
}

std::optional<RunOutcome> RunState::outcome() {
  std::lock_guard<std::mutex> hold(lock_);
  return outcome_;
}
