// The --progress lines on stderr: each part as the reader hands it out and each
// page as it reaches the output package. Lines from several threads never mix.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>

class ProgressReporter {
 public:
  explicit ProgressReporter(bool enabled, std::FILE* stream = stderr);

  bool enabled() const { return enabled_; }
  // "xpspipe: in: FixedPage 3 /Documents/1/Pages/3.fpage"
  void Report(const char* direction, const std::string& what, const std::string& name);

 private:
  const bool enabled_;
  std::FILE* stream_;
  std::mutex lock_;
};
