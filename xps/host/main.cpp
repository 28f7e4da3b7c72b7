// xpspipe: runs an XPS package through the print filters, as the print filter
// pipeline does, and writes the package the last filter sends.
#include <cstdio>
#include <string>
#include <vector>

#include "xps/host/command_line.h"
#include "xps/host/host_error.h"
#include "xps/host/pipeline_configuration.h"
#include "xps/host/pipeline_run.h"
#include "xps/host/signal_watch.h"
#include "xps/host/system_message.h"

namespace {

// The exit codes of the usage text; an interrupted run ends with 128 + the signal.
constexpr int kExitDone = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int kExitCancelled = 3;
constexpr int kExitDeleted = 4;
constexpr int kExitSignalBase = 128;

// Every end but success names the package; a failure and a deleted job also give
// the HRESULT with its text.
int Report(const std::string& input, const RunOutcome& outcome) {
  const std::string hresult = " (HRESULT " + system_message::Describe(outcome.code) + ")";
  switch (outcome.end) {
    case RunEnd::kDone:
      for (const std::string& note : outcome.notes)
        std::fprintf(stderr, "xpspipe: %s\n", note.c_str());
      return kExitDone;
    case RunEnd::kUsage:
      std::fprintf(stderr, "xpspipe: %s\n", outcome.message.c_str());
      return kExitUsage;
    case RunEnd::kCancelled:
      std::fprintf(stderr, "xpspipe: %s: %s; no output written\n", input.c_str(),
                   outcome.message.c_str());
      return kExitCancelled;
    case RunEnd::kDeleted:
      std::fprintf(stderr, "xpspipe: %s: %s%s; no output written\n", input.c_str(),
                   outcome.message.c_str(), hresult.c_str());
      return kExitDeleted;
    case RunEnd::kInterrupted:
      std::fprintf(stderr, "xpspipe: %s: %s; no output written\n", input.c_str(),
                   outcome.message.c_str());
      return kExitSignalBase + outcome.signal;
    case RunEnd::kFailed:
      break;
  }
  // A filter's failure names the package it worked on, as the other ends do.
  const std::string package = outcome.filter.empty() ? std::string() : input + ": ";
  std::fprintf(stderr, "xpspipe: %s%s%s\n", package.c_str(), outcome.message.c_str(),
               hresult.c_str());
  return kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const CommandLine line = CommandLine::Parse(arguments);
  switch (line.action()) {
    case CommandLine::Action::kHelp:
      std::fputs(CommandLine::Usage(), stdout);
      return kExitDone;
    case CommandLine::Action::kUsageError:
      std::fprintf(stderr, "xpspipe: %s\n%s", line.error().c_str(), CommandLine::Usage());
      return kExitUsage;
    case CommandLine::Action::kRun:
      break;
  }
  // A filter argument that names nothing is a usage error, found before any work.
  const PipelineConfiguration configuration(PipelineConfiguration::DefaultLibraryFolder());
  for (const std::string& filter : line.options().filters) {
    std::string why;
    if (!configuration.Resolve(filter, &why)) {
      std::fprintf(stderr, "xpspipe: %s\n%s", why.c_str(), CommandLine::Usage());
      return kExitUsage;
    }
  }
  PipelineRun run(line.options());
  try {
    // Made before the run starts any thread, so that every thread leaves the
    // signals to it.
    SignalWatch watch([&run](int signal) { run.Interrupt(signal); });
    const RunOutcome outcome = run.Run();
    watch.Stop();
    return Report(line.options().input, outcome);
  } catch (const HostError& error) {
    std::fprintf(stderr, "xpspipe: %s\n", error.what());
    return kExitFailure;
  }
}
