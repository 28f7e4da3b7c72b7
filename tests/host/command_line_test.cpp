/*
 * Checks how arguments become run options, and how a filter argument becomes a library path and a
 * class ID. Parse reports through action() whether to run, show help or print a usage error, with
 * a text in error() for the last. It leaves filters as plain strings; Resolve turns such a string
 * into a FilterChoice, or refuses it and says why.
 */
#include "xps/host/command_line.h"

#include <gtest/gtest.h>

#include "xps/host/pipeline_configuration.h"

namespace {

// The spellings of a value are mixed on purpose: as the next argument, after an equals sign, and
// joined to the short letter as in -fformcreate. Repeated filters add up in the order given.
TEST(CommandLineTest, ReadsEveryOptionOfTheUsage) {
  const CommandLine line = CommandLine::Parse(
      {"-f", "layout", "--filter=pattern", "-fformcreate", "--ticket", "base.xml", "-j", "job.xml",
       "--printer=Office", "--progress", "in.xps", "out.xps"});
  ASSERT_EQ(line.action(), CommandLine::Action::kRun) << line.error();
  const RunOptions& options = line.options();
  EXPECT_EQ(options.filters, (std::vector<std::string>{"layout", "pattern", "formcreate"}));
  EXPECT_EQ(options.ticket.value_or(""), "base.xml");
  EXPECT_EQ(options.jobTicket.value_or(""), "job.xml");
  EXPECT_EQ(options.printer, "Office");
  EXPECT_TRUE(options.progress);
  EXPECT_EQ(options.input, "in.xps");
  EXPECT_EQ(options.output, "out.xps");

  const CommandLine plain = CommandLine::Parse({"in.xps", "out.xps"});
  EXPECT_EQ(plain.options().printer, "xpspipe");
  EXPECT_TRUE(plain.options().filters.empty());
  EXPECT_FALSE(plain.options().progress);
}

TEST(CommandLineTest, RefusesWhatTheUsageDoesNotAllow) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"in.xps"},
      {"in.xps", "out.xps", "more.xps"},
      {"--filter"},
      {"in.xps", "out.xps", "-t"},
      {"--unknown", "in.xps", "out.xps"},
      {"-f", "", "in.xps", "out.xps"},
  };
  for (const auto& arguments : cases) {
    const CommandLine line = CommandLine::Parse(arguments);
    EXPECT_EQ(line.action(), CommandLine::Action::kUsageError) << arguments.size();
    EXPECT_FALSE(line.error().empty());
  }
  // Help wins even though a single path would otherwise be a usage error.
  EXPECT_EQ(CommandLine::Parse({"in.xps", "-h"}).action(), CommandLine::Action::kHelp);
  // Everything after the bare -- is a path, even with a leading dash.
  EXPECT_EQ(CommandLine::Parse({"--", "-odd.xps", "out.xps"}).options().input, "-odd.xps");
}

// A known name gives the folder plus xps, the name and .so; a path is kept, and its file name
// still finds the class ID. An ID after @ replaces the known one. A bare file name gets ./ in
// front, since dlopen searches the library path for names without a slash. Refused are unknown
// names or libraries without an ID, a malformed ID, and an empty name before @.
TEST(PipelineConfigurationTest, NamesFiltersByNameOrLibrary) {
  const PipelineConfiguration configuration("/opt/lib");
  struct Case {
    const char* argument;
    const char* library;  // null: refused
    const char* clsid;
  };
  const Case cases[] = {
      {"layout", "/opt/lib/xpslayout.so", "{E2C01CF3-B47E-4186-9D98-9C93FD3E10B1}"},
      {"formcreate", "/opt/lib/xpsformcreate.so", "{9AF58A28-4948-4BEF-9079-761035F7C1D3}"},
      {"pattern", "/opt/lib/xpspattern.so", "{AAAED996-1286-49FD-8172-D573DE94D444}"},
      {"/elsewhere/xpspattern.so", "/elsewhere/xpspattern.so",
       "{AAAED996-1286-49FD-8172-D573DE94D444}"},
      {"my.so@{00000000-0000-0000-0000-000000000001}", "./my.so",
       "{00000000-0000-0000-0000-000000000001}"},
      {"layout@{00000000-0000-0000-0000-000000000002}", "/opt/lib/xpslayout.so",
       "{00000000-0000-0000-0000-000000000002}"},
      {"booklet", nullptr, nullptr},
      {"/x/other.so", nullptr, nullptr},
      {"layout@{E2C01CF3}", nullptr, nullptr},
      {"@{00000000-0000-0000-0000-000000000001}", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    std::string why;
    const std::optional<FilterChoice> choice = configuration.Resolve(c.argument, &why);
    if (c.library == nullptr) {
      EXPECT_FALSE(choice) << c.argument;
      EXPECT_FALSE(why.empty()) << c.argument;
      continue;
    }
    ASSERT_TRUE(choice) << c.argument << ": " << why;
    EXPECT_EQ(choice->library, c.library);
    // The optional is dereferenced directly, so the IDs in the table must be well formed.
    EXPECT_TRUE(IsEqualCLSID(choice->clsid, *PipelineConfiguration::ParseClassId(c.clsid)))
        << c.argument;
  }
}

}  // namespace
