// The program as a user runs it: exit codes, messages and what is left on disk.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "tests/host/fake_filter/fake_filter_classes.h"
#include "tests/host/package_fixture.h"
#include "xps/host/host_limits.h"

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
      {"-f " + Fake(fake_filter::kDeleteJob) + " " + files, 4,
       "deleted by filter " XPS_FAKE_FILTER " (HRESULT 0x80004005: Unspecified error)"},
      {"-f " + Fake(fake_filter::kFailStart) + " " + files, 1,
       "filter " XPS_FAKE_FILTER " failed (HRESULT 0x80004005: Unspecified error)"},
      {"-f " + page + "@" + fake_filter::kPassThrough + " " + files, 2,
       "page.xml: it is not a loadable shared object"},
      {"-f " + folder.Path("none.so") + "@" + fake_filter::kPassThrough + " " + files, 2,
       "none.so: No such file or directory"},
      {folder.Path("") + " " + output, 1, ": Is a directory"},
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

// Runs xpspipe with TMPDIR at tmpdir and no file allowed to grow past limit bytes: a
// write beyond the limit fails (EFBIG, SIGXFSZ ignored) as a write to a full disk does,
// without filling a disk or needing a file system of its own. Gives stderr.
Result RunWithFileSizeLimit(const std::vector<std::string>& arguments,
                            const std::string& tmpdir,
                            rlim_t limit) {
  Result result;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0)
    return result;
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], STDERR_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    setenv("TMPDIR", tmpdir.c_str(), 1);
    signal(SIGXFSZ, SIG_IGN);
    const rlimit files = {limit, limit};
    setrlimit(RLIMIT_FSIZE, &files);
    std::vector<char*> argv = {const_cast<char*>(XPSPIPE)};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(XPSPIPE, argv.data());
    _exit(127);
  }
  close(pipeEnds[1]);
  char buffer[4096];
  for (ssize_t count; (count = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    result.output.append(buffer, static_cast<size_t>(count));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  result.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// A full TMPDIR says so wherever the host spills part content: when the spill file
// cannot be made, and when a write to it fails, be it a page read from the input or a
// part a filter writes.
TEST(XpspipeTest, AFullTemporaryFolderIsNamedWhereverTheHostSpills) {
  ScratchFolder folder;
  ScratchFolder spill;
  const std::string tmpdir = spill.Path("");
  std::string page = "<FixedPage xmlns=\"http://schemas.microsoft.com/xps/2005/06\">";
  while (page.size() < host_limits::kSpillThresholdBytes + (1u << 20))
    page += "<Path Data=\"M 0," + std::to_string(page.size()) + " L 1,1\"/>";
  page += "</FixedPage>";
  const std::string input =
      TestPackage::Standard(1).Set("Documents/1/Pages/1.fpage", page).Write(folder.Path("in.xps"));
  const std::string output = folder.Path("out.xps");
  // The spill file is shared: the page read takes about page.size() bytes of it, and a
  // copy of the page begins to spill only after those.
  const rlim_t pageSpilled = page.size() + (1u << 16);
  const struct {
    const char* what;
    std::vector<std::string> arguments;
    std::string tmpdir;
    rlim_t limit;
    std::string says;
  } cases[] = {
      {"no folder",
       {input, output},
       spill.Path("none"),
       RLIM_INFINITY,
       "cannot make a temporary file in " + spill.Path("none") + ": No such file or directory"},
      {"the page read",
       {input, output},
       tmpdir,
       1u << 20,
       "in.xps: cannot make a temporary file in " + tmpdir + ": File too large"},
      {"a page a filter writes",
       {"-f", Fake(fake_filter::kRenamePages), input, output},
       tmpdir,
       pageSpilled + (1u << 20),
       "in.xps: cannot make a temporary file in " + tmpdir + ": File too large"},
  };
  for (const auto& c : cases) {
    const Result result = RunWithFileSizeLimit(c.arguments, c.tmpdir, c.limit);
    EXPECT_EQ(result.exit, 1) << c.what << "\n" << result.output;
    EXPECT_NE(result.output.find(c.says + " (HRESULT 0x80030070"), std::string::npos)
        << c.what << "\n"
        << result.output;
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"in.xps"}) << c.what;
    EXPECT_EQ(spill.Files(), std::vector<std::string>()) << c.what;
  }
}

// A run in mid-job, started with the fake filter that waits, and the signal sent once
// the filter waits: the exit code, what it said and how long it took after the signal.
struct SignalResult {
  int exit = -1;
  std::string stderrText;
  double seconds = 0;
};

// inMidJob, when given, looks at the running process (its pid) just before the signal.
SignalResult RunUntilSignal(const ScratchFolder& folder,
                            const char* filter,
                            int signal,
                            const std::function<void(pid_t)>& inMidJob = {}) {
  SignalResult result;
  const std::string ready = folder.Path("ready");
  const std::string errors = folder.Path("stderr");
  unlink(ready.c_str());
  const std::string input = TestPackage::Standard(3).Write(folder.Path("in.xps"));
  const std::string output = folder.Path("out.xps");
  const std::string library = Fake(filter);
  const pid_t child = fork();
  if (child == 0) {
    setenv(fake_filter::kReadyFileVariable, ready.c_str(), 1);
    if (FILE* sink = freopen(errors.c_str(), "w", stderr))
      (void)sink;
    execl(XPSPIPE, XPSPIPE, "-f", library.c_str(), input.c_str(), output.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  struct stat found;
  for (int i = 0; i < 20000 && stat(ready.c_str(), &found) != 0; ++i)
    usleep(1000);
  if (inMidJob)
    inMidJob(child);
  const auto sent = std::chrono::steady_clock::now();
  kill(child, signal);
  int status = 0;
  for (int i = 0; i < 30000 && waitpid(child, &status, WNOHANG) == 0; ++i)
    usleep(1000);
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
  result.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (result.exit < 0)
    kill(child, SIGKILL), waitpid(child, &status, 0);
  if (FILE* file = fopen(errors.c_str(), "r")) {
    char buffer[4096];
    for (size_t count; (count = fread(buffer, 1, sizeof buffer, file)) > 0;)
      result.stderrText.append(buffer, count);
    fclose(file);
  }
  unlink(ready.c_str());
  unlink(errors.c_str());
  return result;
}

// SIGINT, SIGTERM and SIGHUP in mid-job end the run with 128 + the signal and no
// output; a filter that shuts down is waited for, one that does not is left
// behind after the bounded wait.
TEST(XpspipeTest, ASignalEndsTheRunWithNoOutput) {
  const struct {
    const char* filter;
    int signal;
    const char* says;
    bool waited;  // the filter ignores the shutdown, so the whole wait passes
  } cases[] = {
      {fake_filter::kWaitForShutdown, SIGINT, "interrupted by SIGINT; no output written", false},
      {fake_filter::kWaitForShutdown, SIGHUP, "interrupted by SIGHUP; no output written", false},
      {fake_filter::kIgnoreShutdown, SIGTERM, "a filter did not stop within 3 seconds", true},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    const SignalResult result = RunUntilSignal(folder, c.filter, c.signal);
    EXPECT_EQ(result.exit, 128 + c.signal) << result.stderrText;
    EXPECT_NE(result.stderrText.find(c.says), std::string::npos) << result.stderrText;
    EXPECT_EQ(result.seconds >= 3.0, c.waited) << result.seconds << " s";
    EXPECT_LT(result.seconds, 10.0);
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"in.xps"});
  }
}

// The bytes of the largest file process pid holds open in folder, whether or not it has
// a name there: an unnamed file shows in /proc as "FOLDER/#INODE (deleted)".
off_t BytesOpenIn(pid_t pid, const std::string& folder) {
  char* resolved = realpath(folder.c_str(), nullptr);
  const std::string prefix = std::string(resolved != nullptr ? resolved : folder.c_str()) + "/";
  free(resolved);
  const std::string fds = "/proc/" + std::to_string(pid) + "/fd/";
  off_t largest = 0;
  DIR* list = opendir(fds.c_str());
  if (list == nullptr)
    return 0;
  while (const dirent* entry = readdir(list)) {
    char target[4096];
    const std::string fd = fds + entry->d_name;
    const ssize_t length = readlink(fd.c_str(), target, sizeof target - 1);
    struct stat found;
    if (length > 0 && std::string(target, length).rfind(prefix, 0) == 0 &&
        stat(fd.c_str(), &found) == 0) {
      largest = std::max(largest, found.st_size);
    }
  }
  closedir(list);
  return largest;
}

// SIGKILL, which the process never sees, while the output is being written: the output
// has no name until the run succeeds, so nothing is left beside it.
TEST(XpspipeTest, SigkillWhileTheOutputIsWrittenLeavesNothingBesideIt) {
  ScratchFolder folder;
  std::vector<std::string> inMidJob;
  off_t written = 0;
  const SignalResult result =
      RunUntilSignal(folder, fake_filter::kWaitAtSecondPage, SIGKILL, [&](pid_t child) {
        inMidJob = folder.Files();
        written = BytesOpenIn(child, folder.Path(""));
      });
  EXPECT_EQ(result.exit, -1) << result.stderrText;
  EXPECT_GT(written, 0) << "the output was not being written";
  std::sort(inMidJob.begin(), inMidJob.end());
  EXPECT_EQ(inMidJob, (std::vector<std::string>{"in.xps", "ready", "stderr"}));
  EXPECT_EQ(folder.Files(), std::vector<std::string>{"in.xps"});
}

}  // namespace
