// The xpspipe command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "xps/host/run_options.h"

class CommandLine {
 public:
  enum class Action { kRun, kHelp, kUsageError };

  static CommandLine Parse(const std::vector<std::string>& arguments);

  Action action() const { return action_; }
  const RunOptions& options() const { return options_; }
  // What is wrong, for a usage error.
  const std::string& error() const { return error_; }

  static const char* Usage();

 private:
  Action action_ = Action::kRun;
  RunOptions options_;
  std::string error_;
};
