// xpspipe: runs an XPS package through the print filters, as the print filter
// pipeline does, and writes the package the last filter sends.
#include <cstdio>
#include <string>
#include <vector>

#include "xps/host/command_line.h"
#include "xps/host/pipeline_configuration.h"
#include "xps/host/pipeline_run.h"
#include "xps/host/text.h"

namespace {

// The exit codes of the usage text.
constexpr int kExitDone = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int kExitCancelled = 3;
constexpr int kExitDeleted = 4;

// A cancelled or deleted job names the package, as a failure's message does.
int Report(const std::string& input, const RunOutcome& outcome) {
  switch (outcome.end) {
    case RunEnd::kDone:
      return kExitDone;
    case RunEnd::kCancelled:
      std::fprintf(stderr, "xpspipe: %s: %s; no output written\n", input.c_str(),
                   outcome.message.c_str());
      return kExitCancelled;
    case RunEnd::kDeleted:
      std::fprintf(stderr, "xpspipe: %s: %s; no output written\n", input.c_str(),
                   outcome.message.c_str());
      return kExitDeleted;
    case RunEnd::kFailed:
      break;
  }
  std::fprintf(stderr, "xpspipe: %s (HRESULT %s)\n", outcome.message.c_str(),
               text::HresultText(outcome.code).c_str());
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
  return Report(line.options().input, run.Run());
}
