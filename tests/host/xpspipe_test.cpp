// The program as a user runs it: exit codes, messages and what is left on disk.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "tests/host/fake_filter/fake_filter_classes.h"
#include "tests/host/package_fixture.h"

namespace {

struct Result {
  int exit = -1;
  std::string output;  // stdout and stderr
};

Result RunXpspipe(const std::string& arguments) {
  Result result;
  const std::string command = std::string(XPSPIPE) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr)
    return result;
  char buffer[4096];
  size_t count = 0;
  while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0)
    result.output.append(buffer, count);
  const int status = pclose(pipe);
  result.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string Fake(const char* clsid) {
  return std::string(XPS_FAKE_FILTER) + "@" + clsid;
}

TEST(XpspipeTest, ExitsWithTheCodeOfEachEnd) {
  ScratchFolder folder;
  const std::string input = TestPackage::Standard(2).Write(folder.Path("in.xps"));
  const std::string output = folder.Path("out.xps");
  const std::string files = input + " " + output;
  const std::string page = TestPackage::Standard(1).Write(folder.Path("page.xml"));  // no ticket
  struct Case {
    std::string arguments;
    int exit;
    const char* says;
  };
  const Case cases[] = {
      {files, 0, ""},
      {"--progress -f " + Fake(fake_filter::kPassThrough) + " " + files, 0, "out: FixedPage 2"},
      {"-f " + Fake(fake_filter::kRequestShutdown) + " " + files, 1,
       "(HRESULT 0x80004005: Unspecified error)"},
      {"-f " + Fake(fake_filter::kCancel) + " " + files, 3, "cancelled"},
      {"-f " + Fake(fake_filter::kDeleteJob) + " " + files, 4, "deleted"},
      {folder.Path("missing.xps") + " " + output, 1, "missing.xps: No such file or directory"},
      {"-t " + page + " " + files, 2, "page.xml: the markup is not well-formed"},
      {"-f nosuchfilter " + files, 2, "not a filter name"},
      {input, 2, "usage:"},
      {"-h", 0, "usage: xpspipe [options] INPUT.xps OUTPUT.xps"},
  };
  for (const Case& c : cases) {
    const Result result = RunXpspipe(c.arguments);
    EXPECT_EQ(result.exit, c.exit) << c.arguments << "\n" << result.output;
    EXPECT_NE(result.output.find(c.says), std::string::npos) << c.arguments << "\n"
                                                             << result.output;
    if (c.exit == 0 && c.arguments != "-h") {
      EXPECT_EQ(ReadZip(output).count("Documents/1/Pages/2.fpage"), 1u) << c.arguments;
    }
    if (c.exit != 0) {
      std::vector<std::string> left = folder.Files();
      std::sort(left.begin(), left.end());
      EXPECT_EQ(left, (std::vector<std::string>{"in.xps", "page.xml"})) << c.arguments;
    }
    std::remove(output.c_str());
  }
}

}  // namespace
