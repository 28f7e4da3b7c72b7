// Takes the signals that end a run (SIGINT, SIGTERM, SIGHUP) from every thread and
// hands each to a handler on a thread of its own, where it may stop the filters,
// wait for them and remove the output: work a signal handler may not do.
#pragma once

#include <functional>
#include <thread>

class SignalWatch {
 public:
  using Handler = std::function<void(int signal)>;

  // Blocks the signals in the calling thread, and so in every thread it starts
  // later: make the watch before any other thread.
  explicit SignalWatch(Handler onSignal);
  // Stop() when it has not been called.
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // Ends the watch once a handler that is running has returned. The signals stay
  // blocked: one that comes later is dropped with the process.
  void Stop();

  // "SIGINT", "SIGTERM", "SIGHUP"; "a signal" for others.
  static const char* Name(int signal);

 private:
  void Watch();

  Handler onSignal_;
  int signals_ = -1;  // signalfd
  int wake_ = -1;     // eventfd that Stop writes to
  std::thread thread_;
};
