// What one run of the pipeline is asked to do, as the command line gives it.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct RunOptions {
  std::string input;
  std::string output;
  std::vector<std::string> filters;      // --filter arguments, in pipeline order
  std::optional<std::string> ticket;     // the per-user (base) print ticket
  std::optional<std::string> jobTicket;  // replaces the sequence's ticket
  std::string printer = "xpspipe";
  bool progress = false;
  // Where the named filters' libraries are; empty for the one beside the program.
  std::string libraryFolder;
};
