#include "xps/host/progress_reporter.h"

ProgressReporter::ProgressReporter(bool enabled, std::FILE* stream)
    : enabled_(enabled), stream_(stream) {}

void ProgressReporter::Report(const char* direction,
                              const std::string& what,
                              const std::string& name) {
  if (!enabled_)
    return;
  std::lock_guard<std::mutex> hold(lock_);
  std::fprintf(stream_, "xpspipe: %s: %s %s\n", direction, what.c_str(), name.c_str());
  std::fflush(stream_);
}
