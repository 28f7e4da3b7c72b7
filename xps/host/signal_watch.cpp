/*
 * Turns blocked signals into reads on a descriptor, so that the handler runs as ordinary code on
 * one thread. That thread polls the signal descriptor together with an eventfd, which Stop writes
 * to end the loop before joining.
 */
#include "xps/host/signal_watch.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "xps/host/host_error.h"

namespace {

struct Watched {
  int number;
  const char* name;
};
constexpr Watched kWatched[] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};

sigset_t WatchedSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const Watched& watched : kWatched)
    sigaddset(&set, watched.number);
  return set;
}

}  // namespace

SignalWatch::SignalWatch(Handler onSignal) : onSignal_(std::move(onSignal)) {
  const sigset_t set = WatchedSet();
  // Blocked first: an unblocked signal would take its usual action, such as ending the process,
  // and not wait for the signalfd.
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  signals_ = signalfd(-1, &set, SFD_CLOEXEC);
  wake_ = eventfd(0, EFD_CLOEXEC);
  if (signals_ < 0 || wake_ < 0) {
    // Saved before the close calls, which may change errno.
    const std::string why = std::strerror(errno);
    if (signals_ >= 0)
      close(signals_);
    if (wake_ >= 0)
      close(wake_);
    throw HostError("cannot watch for signals: " + why);
  }
  // Started last, when both descriptors are known to be good.
  thread_ = std::thread([this] { Watch(); });
}

SignalWatch::~SignalWatch() {
  // The thread must be joined before the descriptors close, as it polls them until then.
  Stop();
  close(signals_);
  close(wake_);
}

void SignalWatch::Stop() {
  // After a first Stop the thread is no longer joinable, so the destructor's call does nothing.
  // The handler must not call Stop, as its thread cannot join itself.
  if (!thread_.joinable())
    return;
  const uint64_t one = 1;
  while (write(wake_, &one, sizeof one) < 0 && errno == EINTR) {
  }
  thread_.join();
}

void SignalWatch::Watch() {
  pollfd watched[2] = {{signals_, POLLIN, 0}, {wake_, POLLIN, 0}};
  for (;;) {
    if (poll(watched, 2, -1) < 0) {
      if (errno == EINTR)
        continue;
      return;
    }
    // Looked at before the signal, so when both are ready the watch ends and the handler is not
    // called.
    if (watched[1].revents != 0)
      return;
    signalfd_siginfo info;
    if (read(signals_, &info, sizeof info) == static_cast<ssize_t>(sizeof info) && onSignal_)
      onSignal_(static_cast<int>(info.ssi_signo));
  }
}

const char* SignalWatch::Name(int signal) {
  for (const Watched& watched : kWatched) {
    if (watched.number == signal)
      return watched.name;
  }
  return "a signal";
}
