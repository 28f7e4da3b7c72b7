/*
 * Turns the argument list into a CommandLine in one pass from left to right. Parse settles
 * operands and the options without a value itself and offers the rest to Match, one value option
 * after another, until one claims the argument. The first error or help request ends the pass and
 * sets the action; without either it stays kRun. Options stored before an error remain in the
 * result, so action() has to be read before options().
 */
#include "xps/host/command_line.h"

namespace {

// Both names include their dashes. Match cuts a joined short value at offset 2, so a short name
// must be one dash and one character.
struct ValueOption {
  const char* shortName;
  const char* longName;
};

constexpr ValueOption kFilter = {"-f", "--filter"};
constexpr ValueOption kTicket = {"-t", "--ticket"};
constexpr ValueOption kJobTicket = {"-j", "--job-ticket"};
constexpr ValueOption kPrinter = {"-p", "--printer"};

// Matches "-f VALUE", "-fVALUE", "--filter VALUE" and "--filter=VALUE"; advances i.
// Answers false when argument is not this option; sets missing when it is but the
// value is absent.
bool Match(const ValueOption& option,
           const std::vector<std::string>& arguments,
           size_t& i,
           std::string* value,
           bool* missing) {
  const std::string& argument = arguments[i];
  const std::string longEq = std::string(option.longName) + "=";
  if (argument == option.shortName || argument == option.longName) {
    // Still a match, so that the caller can name the option that lacks its value and not call it
    // unknown. A next argument is taken whatever it looks like: "-t -h" gives the ticket "-h".
    if (i + 1 >= arguments.size()) {
      *missing = true;
      return true;
    }
    *value = arguments[++i];
    return true;
  }
  // Only the first equals sign separates: "--ticket=a=b" gives "a=b", and "--ticket=" gives an
  // empty value without setting missing.
  if (argument.rfind(longEq, 0) == 0) {
    *value = argument.substr(longEq.size());
    return true;
  }
  if (argument.size() > 2 && argument.rfind(option.shortName, 0) == 0 && argument[1] != '-') {
    *value = argument.substr(2);
    return true;
  }
  return false;
}

}  // namespace

const char* CommandLine::Usage() {
  return "usage: xpspipe [options] INPUT.xps OUTPUT.xps\n"
         "  -f, --filter NAME|PATH[@{CLSID}]  append a filter to the pipeline; NAME is layout, "
         "formcreate or pattern\n"
         "  -t, --ticket FILE                 per-user print ticket: the pipeline's base ticket "
         "(\"PerUserPrintTicket\")\n"
         "  -j, --job-ticket FILE             attach FILE as the job's own print ticket (replaces "
         "the sequence's ticket)\n"
         "  -p, --printer NAME                printer name (\"PrinterName\"); default \"xpspipe\"\n"
         "      --progress                    report parts and pages on stderr as they pass\n"
         "  -h, --help\n"
         "tickets: the base ticket (-t) only fills in what the job's tickets leave open; a filter\n"
         "      acts on a setting only when the job's own ticket (-j, else the one the package\n"
         "      carries) names it, so a setting given with -t alone changes nothing\n"
         "output: written to a temporary file beside OUTPUT and moved into place on success; an\n"
         "      OUTPUT that is a symbolic link is written through; one that is not a regular "
         "file,\n"
         "      or is INPUT itself, is refused\n"
         "exit: 0 done; 1 failure (message and HRESULT in hex on stderr); 2 usage; 3 job "
         "cancelled by a filter\n"
         "      (no output written: the normal end of a form-create job); 4 job deleted by a "
         "filter;\n"
         "      128+N interrupted by signal N (SIGINT, SIGTERM, SIGHUP; no output written)\n";
}

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
  CommandLine line;
  std::vector<std::string> positional;
  auto fail = [&line](std::string error) {
    line.action_ = Action::kUsageError;
    line.error_ = std::move(error);
    return line;
  };
  bool optionsEnded = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // A lone dash and an empty argument count as file operands, and so does everything after "--",
    // a second "--" included.
    if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
      positional.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (argument == "-h" || argument == "--help") {
      line.action_ = Action::kHelp;
      return line;
    }
    if (argument == "--progress") {
      line.options_.progress = true;
      continue;
    }
    std::string value;
    bool missing = false;
    if (Match(kFilter, arguments, i, &value, &missing)) {
      if (missing || value.empty())
        return fail("--filter needs a filter name or library path");
      // Filters add up in the order given; for the other value options the last one given wins.
      line.options_.filters.push_back(value);
    } else if (Match(kTicket, arguments, i, &value, &missing)) {
      if (missing || value.empty())
        return fail("--ticket needs a file");
      line.options_.ticket = value;
    } else if (Match(kJobTicket, arguments, i, &value, &missing)) {
      if (missing || value.empty())
        return fail("--job-ticket needs a file");
      line.options_.jobTicket = value;
    } else if (Match(kPrinter, arguments, i, &value, &missing)) {
      // An empty name is accepted here, unlike an empty filter or ticket: "--printer=" sets the
      // printer to an empty string.
      if (missing)
        return fail("--printer needs a name");
      line.options_.printer = value;
    } else {
      return fail("unknown option " + argument);
    }
  }
  // Counted after the loop, so an unknown option is reported ahead of a wrong number of files.
  if (positional.size() != 2)
    return fail("give exactly one INPUT.xps and one OUTPUT.xps");
  line.options_.input = positional[0];
  line.options_.output = positional[1];
  return line;
}
