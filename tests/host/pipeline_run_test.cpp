#include "xps/host/pipeline_run.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "tests/host/fake_filter/fake_filter_classes.h"
#include "tests/host/package_fixture.h"
#include "xps/host/host_limits.h"
#include "xps/host/package_reader.h"

namespace {

std::string Fake(const char* clsid) {
  return std::string(XPS_FAKE_FILTER) + "@" + clsid;
}

class PipelineRunTest : public testing::Test {
 protected:
  RunOutcome Run(std::vector<std::string> filters, int pages = 3) {
    const std::string input = TestPackage::Standard(pages).Write(folder_.Path("in.xps"));
    RunOptions options;
    options.input = input;
    options.output = folder_.Path("out.xps");
    options.filters = std::move(filters);
    return PipelineRun(options).Run();
  }
  // Only the input is left: no output and no temporary file beside it.
  void ExpectNoOutput() { EXPECT_EQ(folder_.Files(), std::vector<std::string>{"in.xps"}); }
  std::vector<std::string> OutputPages() {
    PackageReader reader(folder_.Path("out.xps"));
    std::vector<std::string> pages;
    for (uint32_t index : reader.ReadDocument(0).pages)
      pages.push_back(reader.Page(index).name);
    return pages;
  }
  ScratchFolder folder_;
};

TEST_F(PipelineRunTest, EndsEachWayAFilterCanEndIt) {
  struct Case {
    std::vector<std::string> filters;
    RunEnd end;
    HRESULT code;
    const char* message;
  };
  const std::string pass = Fake(fake_filter::kPassThrough);
  const Case cases[] = {
      {{}, RunEnd::kDone, S_OK, ""},
      {{pass}, RunEnd::kDone, S_OK, ""},
      {{pass, pass, pass}, RunEnd::kDone, S_OK, ""},
      {{Fake(fake_filter::kDeleteOtherJob)}, RunEnd::kDone, S_OK, ""},
      {{pass, Fake(fake_filter::kRequestShutdown)},
       RunEnd::kFailed,
       E_FAIL,
       "asked to stop the job"},
      {{Fake(fake_filter::kCancel), pass},
       RunEnd::kCancelled,
       HRESULT_FROM_WIN32(ERROR_PRINT_CANCELLED),
       "cancelled by filter"},
      {{pass, Fake(fake_filter::kDeleteJob)}, RunEnd::kDeleted, E_ABORT, "deleted by filter"},
      {{Fake(fake_filter::kFailStart), pass}, RunEnd::kFailed, E_FAIL, "failed"},
      {{Fake(fake_filter::kEndEarly)}, RunEnd::kFailed, E_FAIL, "before it had read every part"},
      {{std::string(XPS_FAKE_FILTER) + "@{0F0F0001-0000-4000-8000-0000000000FF}"},
       RunEnd::kFailed,
       CLASS_E_CLASSNOTAVAILABLE,
       "gave no filter"},
      {{folder_.Path("none.so@") + fake_filter::kPassThrough},
       RunEnd::kFailed,
       HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND),
       "cannot load"},
  };
  for (const Case& c : cases) {
    const RunOutcome outcome = Run(c.filters);
    const std::string what = c.filters.empty() ? "no filter" : c.filters.back();
    EXPECT_EQ(outcome.end, c.end) << what << ": " << outcome.message;
    EXPECT_EQ(outcome.code, c.code) << what << ": " << outcome.message;
    EXPECT_NE(outcome.message.find(c.message), std::string::npos)
        << what << ": " << outcome.message;
    if (c.end == RunEnd::kDone) {
      EXPECT_EQ(OutputPages(),
                (std::vector<std::string>{TestPackage::PageName(1), TestPackage::PageName(2),
                                          TestPackage::PageName(3)}));
      unlink(folder_.Path("out.xps").c_str());
    } else {
      ExpectNoOutput();
    }
  }
}

TEST_F(PipelineRunTest, NewPagesOfAFilterReachTheOutputWithTheirResources) {
  const RunOutcome outcome =
      Run({Fake(fake_filter::kRenamePages), Fake(fake_filter::kPassThrough)}, 2);
  ASSERT_EQ(outcome.end, RunEnd::kDone) << outcome.message;
  EXPECT_EQ(OutputPages(), (std::vector<std::string>{"/Documents/1/Pages/renamed1.fpage",
                                                     "/Documents/1/Pages/renamed2.fpage"}));
  const auto output = ReadZip(folder_.Path("out.xps"));
  EXPECT_EQ(output.at("Documents/1/Pages/renamed2.fpage"), TestPackage::PageMarkup(2));
  EXPECT_NE(output.at("Documents/1/Pages/_rels/renamed1.fpage.rels").find("/Resources/font.ttf"),
            std::string::npos);
  EXPECT_EQ(output.count("Documents/1/Pages/1.fpage"), 0u);
}

TEST_F(PipelineRunTest, TheSameJobGivesTheSameBytes) {
  std::string outputs[2];
  for (std::string& output : outputs) {
    ASSERT_EQ(Run({Fake(fake_filter::kPassThrough)}, 5).end, RunEnd::kDone);
    FILE* file = fopen(folder_.Path("out.xps").c_str(), "rb");
    char buffer[4096];
    for (size_t count; (count = fread(buffer, 1, sizeof buffer, file)) > 0;) {
      output.append(buffer, count);
    }
    fclose(file);
    unlink(folder_.Path("out.xps").c_str());
  }
  EXPECT_FALSE(outputs[0].empty());
  EXPECT_TRUE(outputs[0] == outputs[1]);
}

TEST_F(PipelineRunTest, AFailedRunLeavesAnExistingOutputAlone) {
  const std::string output = folder_.Path("out.xps");
  FILE* file = fopen(output.c_str(), "wb");
  fputs("old", file);
  fclose(file);
  const RunOutcome outcome = Run({Fake(fake_filter::kCancel)});
  EXPECT_EQ(outcome.end, RunEnd::kCancelled);
  EXPECT_EQ(ReadZip(output).size(), 0u);
  EXPECT_EQ(folder_.Files().size(), 2u);  // in.xps and the old out.xps only
}

TEST_F(PipelineRunTest, AttachesTheJobTicketToTheSequence) {
  const std::string input = TestPackage::Standard(1).Write(folder_.Path("in.xps"));
  const std::string ticket = folder_.Path("job.xml");
  FILE* file = fopen(ticket.c_str(), "wb");
  fputs(TicketMarkup("from-the-command-line").c_str(), file);
  fclose(file);
  RunOptions options;
  options.input = input;
  options.output = folder_.Path("out.xps");
  options.jobTicket = ticket;
  options.filters = {Fake(fake_filter::kPassThrough)};
  ASSERT_EQ(PipelineRun(options).Run().end, RunEnd::kDone);
  const auto output = ReadZip(options.output);
  EXPECT_EQ(output.at("Metadata/Job_PT.xml"), TicketMarkup("from-the-command-line"));
  EXPECT_NE(output.at("_rels/FixedDocumentSequence.fdseq.rels").find("/Metadata/Job_PT.xml"),
            std::string::npos);

  options.jobTicket = folder_.Path("missing.xml");
  const RunOutcome missing = PipelineRun(options).Run();
  EXPECT_EQ(missing.end, RunEnd::kFailed);
  EXPECT_NE(missing.message.find("missing.xml"), std::string::npos);
}

// A page and a resource beyond what memory holds go through a filter by way of
// temporary files, and come out whole; a fault near the end of a large page still ends
// the run. No temporary file is left anywhere.
TEST_F(PipelineRunTest, LargePartsComeOutWholeAndLeaveNoTemporaryFile) {
  ScratchFolder spill;
  ScopedTmpdir tmpdir(spill.Path(""));
  std::string page = "<FixedPage xmlns=\"http://schemas.microsoft.com/xps/2005/06\">";
  while (page.size() < host_limits::kSpillThresholdBytes + 1000)
    page += "<Path Data=\"M 0," + std::to_string(page.size()) + " L 1,1\"/>";
  page += "</FixedPage>";
  std::string font(host_limits::kSpillThresholdBytes * 2, 'f');
  for (size_t i = 0; i < font.size(); i += 4099)
    font[i] = static_cast<char>(i);
  TestPackage package = TestPackage::Standard(2);
  package.Set("Documents/1/Pages/1.fpage", page).Set("Resources/font.ttf", font);
  RunOptions options;
  options.input = package.Write(folder_.Path("in.xps"));
  options.output = folder_.Path("out.xps");
  options.filters = {Fake(fake_filter::kPassThrough), Fake(fake_filter::kPassThrough)};
  const RunOutcome outcome = PipelineRun(options).Run();
  ASSERT_EQ(outcome.end, RunEnd::kDone) << outcome.message;
  const auto output = ReadZip(options.output);
  EXPECT_TRUE(output.at("Documents/1/Pages/1.fpage") == page);
  EXPECT_TRUE(output.at("Resources/font.ttf") == font);
  EXPECT_EQ(output.at("Documents/1/Pages/2.fpage"), TestPackage::PageMarkup(2));
  EXPECT_EQ(spill.Files(), std::vector<std::string>());

  unlink(options.output.c_str());
  page.resize(page.size() - 3);  // "</FixedPa"
  package.Set("Documents/1/Pages/1.fpage", page).Write(options.input);
  const RunOutcome broken = PipelineRun(options).Run();
  EXPECT_EQ(broken.end, RunEnd::kFailed);
  EXPECT_NE(broken.message.find("not well-formed"), std::string::npos) << broken.message;
  ExpectNoOutput();
  EXPECT_EQ(spill.Files(), std::vector<std::string>());
}

// Every broken package of the corpus: a clear failure naming the package and no
// output, or an output the reader takes whole.
TEST_F(PipelineRunTest, EveryBrokenPackageFailsClearlyOrComesOutSound) {
  const std::string root = std::string(XPS_CORPUS_DIR) + "/broken";
  int packages = 0;
  for (const char* set : {"OpenPackagingConventions", "XPS", "MarkupCompatibility"}) {
    const std::string folder = root + "/" + set;
    DIR* listing = opendir(folder.c_str());
    ASSERT_NE(listing, nullptr) << folder;
    std::vector<std::string> names;
    while (dirent* entry = readdir(listing)) {
      const std::string name = entry->d_name;
      if (name.size() > 4 && name.substr(name.size() - 4) == ".xps")
        names.push_back(name);
    }
    closedir(listing);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      ++packages;
      RunOptions options;
      options.input = folder + "/" + name;
      options.output = folder_.Path("out.xps");
      const RunOutcome outcome = PipelineRun(options).Run();
      if (outcome.end == RunEnd::kDone) {
        PackageReader reader(options.output);
        EXPECT_NO_THROW(reader.Validate()) << name;
        unlink(options.output.c_str());
      } else {
        EXPECT_EQ(outcome.end, RunEnd::kFailed) << name;
        EXPECT_EQ(outcome.message.rfind(options.input + ": ", 0), 0u)
            << name << ": " << outcome.message;
        EXPECT_TRUE(FAILED(outcome.code)) << name;
        EXPECT_TRUE(folder_.Files().empty()) << name;
      }
    }
  }
  EXPECT_GT(packages, 100);
}

}  // namespace
