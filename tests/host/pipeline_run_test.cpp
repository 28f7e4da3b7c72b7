#include "xps/host/pipeline_run.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <map>
#include <thread>

#include "tests/host/fake_filter/fake_filter_classes.h"
#include "tests/host/package_fixture.h"
#include "xps/host/host_limits.h"
#include "xps/host/package_reader.h"
#include "xps/host/temp_output_file.h"

namespace {

std::string Fake(const char* clsid) {
  return std::string(XPS_FAKE_FILTER) + "@" + clsid;
}

// A file of text, with the permissions given.
void WriteFile(const std::string& path, const char* text, mode_t mode = 0644) {
  FILE* file = fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr) << path;
  fputs(text, file);
  fclose(file);
  ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}

class PipelineRunTest : public testing::Test {
 protected:
  RunOutcome Run(std::vector<std::string> filters, int pages = 3) {
    return RunOn(TestPackage::Standard(pages), std::move(filters));
  }
  RunOutcome RunOn(const TestPackage& package, std::vector<std::string> filters) {
    return PipelineRun(Options(package, std::move(filters))).Run();
  }
  RunOptions Options(const TestPackage& package, std::vector<std::string> filters) {
    RunOptions options;
    options.input = package.Write(folder_.Path("in.xps"));
    options.output = folder_.Path("out.xps");
    options.filters = std::move(filters);
    return options;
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
      {{pass, Fake(fake_filter::kDeleteJob)}, RunEnd::kDeleted, E_FAIL, "deleted by filter"},
      // The deletion, not the document left without pages by the close before it.
      {{Fake(fake_filter::kCloseThenDelete)}, RunEnd::kDeleted, E_FAIL, "deleted by filter"},
      {{Fake(fake_filter::kCloseThenDelete), pass}, RunEnd::kDeleted, E_FAIL, "deleted by filter"},
      {{Fake(fake_filter::kFailStart), pass}, RunEnd::kFailed, E_FAIL, "failed"},
      {{Fake(fake_filter::kEndEarly)}, RunEnd::kFailed, E_FAIL, "before it had read every part"},
      {{std::string(XPS_FAKE_FILTER) + "@{0F0F0001-0000-4000-8000-0000000000FF}"},
       RunEnd::kUsage,
       CLASS_E_CLASSNOTAVAILABLE,
       "gave no filter"},
      {{folder_.Path("none.so@") + fake_filter::kPassThrough},
       RunEnd::kUsage,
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
  EXPECT_EQ(missing.end, RunEnd::kUsage);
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

// The relationship of an output item's relationships part to a part, as the writer
// writes it.
bool Relates(const std::map<std::string, std::string>& output,
             const std::string& relationships,
             const std::string& type,
             const std::string& item) {
  const auto found = output.find(relationships);
  return found != output.end() &&
         found->second.find("Type=\"" + type + "\" Target=\"/" + item + "\"") != std::string::npos;
}

std::string RelationshipsItem(const std::string& item) {
  if (item.empty())
    return "_rels/.rels";
  const size_t slash = item.rfind('/');
  return item.substr(0, slash + 1) + "_rels/" + item.substr(slash + 1) + ".rels";
}

constexpr char kRestrictedFontType[] = "http://schemas.microsoft.com/xps/2005/06/restricted-font";
constexpr char kRequiredResourceType[] =
    "http://schemas.microsoft.com/xps/2005/06/required-resource";
constexpr char kFirstEntry[] =
    "<PageContent Source=\"/Documents/1/Pages/1.fpage\" Width=\"816\" Height=\"1056\">"
    "<PageContent.LinkTargets><LinkTarget Name=\"Top\"/><LinkTarget Name=\"A&amp;B\"/>"
    "</PageContent.LinkTargets></PageContent>";

// What travels with the package, its document and its pages comes out as it came
// in while the filters send those parts on unchanged; a page a filter made anew
// keeps none of the old page's parts, but a restricted font stays restricted on
// every page it is given to.
TEST_F(PipelineRunTest, APassThroughKeepsThePartsOfTheDocument) {
  const std::string pass = Fake(fake_filter::kPassThrough);
  const struct {
    std::vector<std::string> filters;
    bool pagesKept;
  } cases[] = {
      {{}, true},
      {{pass}, true},
      {{pass, pass}, true},
      {{Fake(fake_filter::kRenamePages), pass}, false},
  };
  for (const auto& c : cases) {
    const std::string what = c.filters.empty() ? "no filter" : c.filters.front();
    TestPackage package = TestPackage::Standard(2);
    package.AddKeptParts();
    const RunOutcome outcome = RunOn(package, c.filters);
    ASSERT_EQ(outcome.end, RunEnd::kDone) << what << ": " << outcome.message;
    EXPECT_TRUE(outcome.notes.empty()) << what;
    const auto output = ReadZip(folder_.Path("out.xps"));
    const std::string page =
        c.pagesKept ? "Documents/1/Pages/1.fpage" : "Documents/1/Pages/renamed1.fpage";
    for (size_t i = 0; i < TestPackage::kKeptCount; ++i) {
      const TestPackage::KeptPart& kept = TestPackage::kKept[i];
      const bool ofPage = std::string(kept.owner) == "Documents/1/Pages/1.fpage";
      const bool expected = c.pagesKept || !ofPage;
      EXPECT_EQ(output.count(kept.item), expected ? 1u : 0u) << what << ": " << kept.item;
      if (!expected)
        continue;
      EXPECT_EQ(output.at(kept.item), std::string("content of ") + kept.item) << what;
      EXPECT_TRUE(Relates(output, RelationshipsItem(ofPage ? page : kept.owner), kept.relationship,
                          kept.item))
          << what << ": " << kept.item;
    }
    const std::string& document = output.at("Documents/1/FixedDocument.fdoc");
    EXPECT_EQ(document.find(kFirstEntry) != std::string::npos, c.pagesKept) << what << document;
    EXPECT_TRUE(
        Relates(output, RelationshipsItem(page), kRestrictedFontType, TestPackage::kRestrictedFont))
        << what;
    EXPECT_FALSE(Relates(output, RelationshipsItem(page), kRequiredResourceType,
                         TestPackage::kRestrictedFont))
        << what;
    const std::string& types = output.at("[Content_Types].xml");
    EXPECT_NE(types.find("application/vnd.openxmlformats-package.core-properties+xml"),
              std::string::npos)
        << types;
    unlink(folder_.Path("out.xps").c_str());
  }
}

// How many relationships of one type an output item's relationships part has to a part.
size_t CountRelations(const std::map<std::string, std::string>& output,
                      const std::string& relationships,
                      const std::string& type,
                      const std::string& item) {
  const auto found = output.find(relationships);
  if (found == output.end())
    return 0;
  const std::string relation = "Type=\"" + type + "\" Target=\"/" + item + "\"";
  size_t count = 0;
  for (size_t at = found->second.find(relation); at != std::string::npos;
       at = found->second.find(relation, at + 1)) {
    ++count;
  }
  return count;
}

// A restricted font stays marked where the input marked it, for every font the output
// holds: a mark on the FixedDocument goes on the FixedDocument written for it (once,
// however many pages hold the font), the pages keeping their RequiredResource
// relationship; a mark on a page goes on each page given the font, beside a
// RequiredResource relationship where the page had both. So it is when the filters send
// the pages on and when a filter makes new ones; a mark of a font no page holds goes.
TEST_F(PipelineRunTest, ARestrictedFontStaysMarkedWhereTheInputMarkedIt) {
  const std::string font = std::string(TestPackage::kFont).substr(1);
  const std::string onPage = "Resources/page.odttf";
  const std::string both = "Resources/both.odttf";
  const std::string unused = "Resources/unused.odttf";
  const std::string document = "Documents/1/FixedDocument.fdoc";
  TestPackage package = TestPackage::Standard(2);
  package.AddDefault("odttf", "application/vnd.ms-package.obfuscated-opentype");
  for (const std::string& marked : {font, unused})
    package.AddRelationship(document, kRestrictedFontType, marked);
  package.AddRelationship("Documents/1/Pages/1.fpage", kRestrictedFontType, onPage)
      .AddRelationship("Documents/1/Pages/2.fpage", kRequiredResourceType, both)
      .AddRelationship("Documents/1/Pages/2.fpage", kRestrictedFontType, both);
  for (const std::string& item : {onPage, both, unused})
    package.Set(item, "a restricted font");
  const std::string pass = Fake(fake_filter::kPassThrough);
  const struct {
    std::vector<std::string> filters;
    const char* pages[2];
  } cases[] = {
      {{}, {"Documents/1/Pages/1.fpage", "Documents/1/Pages/2.fpage"}},
      {{pass, pass}, {"Documents/1/Pages/1.fpage", "Documents/1/Pages/2.fpage"}},
      {{Fake(fake_filter::kRenamePages), pass},
       {"Documents/1/Pages/renamed1.fpage", "Documents/1/Pages/renamed2.fpage"}},
  };
  for (const auto& c : cases) {
    const std::string what = c.filters.empty() ? "no filter" : c.filters.front();
    const RunOutcome outcome = RunOn(package, c.filters);
    ASSERT_EQ(outcome.end, RunEnd::kDone) << what << ": " << outcome.message;
    const auto output = ReadZip(folder_.Path("out.xps"));
    const std::string documentRelationships = RelationshipsItem(document);
    EXPECT_EQ(CountRelations(output, documentRelationships, kRestrictedFontType, font), 1u) << what;
    EXPECT_EQ(output.count(unused), 0u) << what;
    EXPECT_EQ(CountRelations(output, documentRelationships, kRestrictedFontType, unused), 0u)
        << what;
    const struct {
      const char* page;
      std::string font;
      size_t required;
      size_t restricted;
    } relations[] = {
        {c.pages[0], font, 1, 0},
        {c.pages[1], font, 1, 0},
        {c.pages[0], onPage, 0, 1},
        {c.pages[1], both, 1, 1},
    };
    for (const auto& r : relations) {
      const std::string pageRelationships = RelationshipsItem(r.page);
      EXPECT_EQ(CountRelations(output, pageRelationships, kRequiredResourceType, r.font),
                r.required)
          << what << ": " << r.page << " " << r.font;
      EXPECT_EQ(CountRelations(output, pageRelationships, kRestrictedFontType, r.font),
                r.restricted)
          << what << ": " << r.page << " " << r.font;
    }
    unlink(folder_.Path("out.xps").c_str());
  }
}

TEST_F(PipelineRunTest, SignaturesAreDroppedAndTheUserIsTold) {
  TestPackage package = TestPackage::Standard(2);
  package.AddSignature();
  const RunOptions options = Options(package, {Fake(fake_filter::kPassThrough)});
  const RunOutcome outcome = PipelineRun(options).Run();
  ASSERT_EQ(outcome.end, RunEnd::kDone) << outcome.message;
  EXPECT_EQ(outcome.notes,
            std::vector<std::string>{"the signatures of " + options.input + " were removed"});
  for (const auto& [item, bytes] : ReadZip(options.output)) {
    EXPECT_EQ(item.find(TestPackage::kSignatureItems), std::string::npos) << item;
    EXPECT_EQ(bytes.find("digital-signature"), std::string::npos) << item;
  }
}

std::string ReadFile(const std::string& path) {
  std::string bytes;
  if (FILE* file = fopen(path.c_str(), "rb")) {
    char buffer[4096];
    for (size_t count; (count = fread(buffer, 1, sizeof buffer, file)) > 0;)
      bytes.append(buffer, count);
    fclose(file);
  }
  return bytes;
}

// An output that is no regular file, or is the input itself by any name, is refused
// as a usage error before the input is read (a missing input shows it), and nothing
// on disk changes.
TEST_F(PipelineRunTest, RefusesAnOutputItCannotReplaceBeforeReadingAnything) {
  const std::string input = TestPackage::Standard(1).Write(folder_.Path("in.xps"));
  const std::string inputBytes = ReadFile(input);
  const std::string missing = folder_.Path("missing.xps");
  ASSERT_EQ(mkfifo(folder_.Path("fifo").c_str(), 0600), 0);
  ASSERT_EQ(mkdir(folder_.Path("folder").c_str(), 0700), 0);
  ASSERT_EQ(link(input.c_str(), folder_.Path("hard.xps").c_str()), 0);
  ASSERT_EQ(symlink(input.c_str(), folder_.Path("soft.xps").c_str()), 0);
  ASSERT_EQ(symlink("nowhere.xps", folder_.Path("dangling.xps").c_str()), 0);
  const struct {
    std::string output;
    std::string input;
    const char* says;
  } cases[] = {
      {folder_.Path("fifo"), missing, "is a FIFO, not a regular file"},
      {folder_.Path("folder"), missing, "is a folder, not a regular file"},
      {"/dev/null", missing, "/dev/null is a character device"},
      {input, input, "is the input"},
      {folder_.Path("hard.xps"), input, "is the input"},
      {folder_.Path("soft.xps"), input, "is the input"},
      {folder_.Path("dangling.xps"), missing, "is a symbolic link that leads to no file"},
  };
  std::vector<std::string> before = folder_.Files();
  std::sort(before.begin(), before.end());
  for (const auto& c : cases) {
    RunOptions options;
    options.input = c.input;
    options.output = c.output;
    options.filters = {Fake(fake_filter::kPassThrough)};
    const RunOutcome outcome = PipelineRun(options).Run();
    EXPECT_EQ(outcome.end, RunEnd::kUsage) << c.output << ": " << outcome.message;
    EXPECT_NE(outcome.message.find(c.says), std::string::npos) << outcome.message;
    std::vector<std::string> after = folder_.Files();
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before) << c.output;
    EXPECT_EQ(ReadFile(input), inputBytes) << c.output;
  }
  struct stat null;
  ASSERT_EQ(stat("/dev/null", &null), 0);
  EXPECT_TRUE(S_ISCHR(null.st_mode));
  rmdir(folder_.Path("folder").c_str());
}

// A link as OUTPUT is written through, as cp does: the file it leads to (through a
// chain of links, in another folder) gets the package and keeps its permissions;
// the links stay, and no temporary file is left in either folder.
TEST_F(PipelineRunTest, WritesThroughASymbolicLinkAsCpDoes) {
  ScratchFolder elsewhere;
  const std::string target = elsewhere.Path("target.xps");
  WriteFile(target, "old", 0640);
  ASSERT_EQ(symlink(target.c_str(), folder_.Path("link.xps").c_str()), 0);
  ASSERT_EQ(symlink("link.xps", folder_.Path("chain.xps").c_str()), 0);
  RunOptions options = Options(TestPackage::Standard(2), {Fake(fake_filter::kPassThrough)});
  options.output = folder_.Path("chain.xps");
  const RunOutcome outcome = PipelineRun(options).Run();
  ASSERT_EQ(outcome.end, RunEnd::kDone) << outcome.message;

  struct stat found;
  ASSERT_EQ(lstat(options.output.c_str(), &found), 0);
  EXPECT_TRUE(S_ISLNK(found.st_mode));
  ASSERT_EQ(lstat(folder_.Path("link.xps").c_str(), &found), 0);
  EXPECT_TRUE(S_ISLNK(found.st_mode));
  ASSERT_EQ(stat(target.c_str(), &found), 0);
  EXPECT_EQ(found.st_mode & 0777, 0640u);
  EXPECT_EQ(ReadZip(target).count("Documents/1/Pages/2.fpage"), 1u);
  EXPECT_EQ(elsewhere.Files(), std::vector<std::string>{"target.xps"});
  std::vector<std::string> here = folder_.Files();
  std::sort(here.begin(), here.end());
  EXPECT_EQ(here, (std::vector<std::string>{"chain.xps", "in.xps", "link.xps"}));
}

// A ticket file that is no Print Schema PrintTicket is a usage error naming the
// file, for the base ticket and the job's own ticket alike.
TEST_F(PipelineRunTest, RefusesATicketThatIsNoPrintSchemaTicket) {
  const std::string framework =
      "http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework";
  const struct {
    const char* name;
    std::string markup;  // empty: the file is not written
    const char* says;
  } cases[] = {
      {"capabilities.xml", "<psf:PrintCapabilities xmlns:psf=\"" + framework + "\"/>",
       "the root element is not a Print Schema PrintTicket"},
      {"other.xml", "<PrintTicket xmlns=\"urn:another\"/>",
       "the root element is not a Print Schema PrintTicket"},
      {"bare.xml", "<PrintTicket/>", "the root element is not a Print Schema PrintTicket"},
      {"broken.xml", "<psf:PrintTicket xmlns:psf=\"" + framework + "\">",
       "the markup is not well-formed"},
      {"missing.xml", "", "No such file or directory"},
      {"", "", "Is a directory"},
      {"fifo.xml", "", "not a regular file"},
  };
  const TestPackage package = TestPackage::Standard(1);
  for (const auto& c : cases) {
    ScratchFolder tickets;
    const std::string path = c.name[0] == '\0' ? tickets.Path("") : tickets.Path(c.name);
    if (std::string(c.name) == "fifo.xml") {
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);  // read, it would wait for a writer
    }
    if (!c.markup.empty()) {
      FILE* file = fopen(path.c_str(), "wb");
      fputs(c.markup.c_str(), file);
      fclose(file);
    }
    for (bool jobTicket : {false, true}) {
      RunOptions options = Options(package, {Fake(fake_filter::kPassThrough)});
      (jobTicket ? options.jobTicket : options.ticket) = path;
      const RunOutcome outcome = PipelineRun(options).Run();
      EXPECT_EQ(outcome.end, RunEnd::kUsage) << path << ": " << outcome.message;
      EXPECT_EQ(outcome.message.rfind(path + ": ", 0), 0u) << outcome.message;
      EXPECT_NE(outcome.message.find(c.says), std::string::npos) << outcome.message;
      ExpectNoOutput();
    }
  }
}

// A signal in mid-job asks every filter to shut down, waits for them, and ends the
// run as interrupted with no output left.
TEST_F(PipelineRunTest, AnInterruptShutsTheFiltersDownAndLeavesNoOutput) {
  ScratchFolder marks;
  const std::string ready = marks.Path("ready");
  setenv(fake_filter::kReadyFileVariable, ready.c_str(), 1);
  PipelineRun run(Options(TestPackage::Standard(3),
                          {Fake(fake_filter::kPassThrough), Fake(fake_filter::kWaitForShutdown)}));
  std::thread interrupter([&] {
    struct stat found;
    for (int i = 0; i < 10000 && stat(ready.c_str(), &found) != 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    run.Interrupt(SIGTERM);
  });
  const RunOutcome outcome = run.Run();
  interrupter.join();
  unsetenv(fake_filter::kReadyFileVariable);
  EXPECT_EQ(outcome.end, RunEnd::kInterrupted) << outcome.message;
  EXPECT_EQ(outcome.signal, SIGTERM);
  EXPECT_EQ(outcome.message, "interrupted by SIGTERM");
  ExpectNoOutput();
}

// Whether the output may be a file of no name, for the lifetime of the object.
class UnnamedOutputFiles {
 public:
  explicit UnnamedOutputFiles(bool allowed) { TempOutputFile::SetUnnamedFilesForTesting(allowed); }
  ~UnnamedOutputFiles() { TempOutputFile::SetUnnamedFilesForTesting(true); }
  UnnamedOutputFiles(const UnnamedOutputFiles&) = delete;
  UnnamedOutputFiles& operator=(const UnnamedOutputFiles&) = delete;
};

// The output is written to a file of no name where the file system has them, and to a
// named temporary file beside the output where it has not (taken here through the
// test hook: the file systems at hand all have them). While the run writes, the
// output's folder shows that temporary file in the second case only. An interrupted
// run leaves the old output as it was; a finished one replaces it through a link,
// keeping its permissions; neither leaves a file behind.
TEST_F(PipelineRunTest, TheOutputHasNoNameUntilItIsInPlaceWhereTheFileSystemAllows) {
  ScratchFolder marks;
  const std::string ready = marks.Path("ready");
  setenv(fake_filter::kReadyFileVariable, ready.c_str(), 1);
  for (const bool unnamed : {true, false}) {
    const UnnamedOutputFiles files(unnamed);
    ScratchFolder targets;
    const std::string target = targets.Path("out.xps");
    WriteFile(target, "old", 0640);
    RunOptions options = Options(TestPackage::Standard(3), {Fake(fake_filter::kWaitAtSecondPage)});
    ASSERT_EQ(symlink(target.c_str(), options.output.c_str()), 0);

    PipelineRun run(options);
    std::vector<std::string> inMidJob;
    std::thread interrupter([&] {
      struct stat found;
      for (int i = 0; i < 10000 && stat(ready.c_str(), &found) != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      inMidJob = targets.Files();
      run.Interrupt(SIGINT);
    });
    EXPECT_EQ(run.Run().end, RunEnd::kInterrupted) << unnamed;
    interrupter.join();
    unlink(ready.c_str());
    EXPECT_EQ(inMidJob.size(), unnamed ? 1u : 2u) << unnamed;
    EXPECT_EQ(std::count_if(inMidJob.begin(), inMidJob.end(),
                            [](const std::string& name) {
                              return name.rfind(".out.xps.", 0) == 0 && name.size() == 19 &&
                                     name.substr(15) == ".tmp";
                            }),
              unnamed ? 0 : 1)
        << unnamed;
    EXPECT_EQ(targets.Files(), std::vector<std::string>{"out.xps"}) << unnamed;
    EXPECT_EQ(ReadFile(target), "old") << unnamed;

    options.filters = {Fake(fake_filter::kPassThrough)};
    const RunOutcome done = PipelineRun(options).Run();
    ASSERT_EQ(done.end, RunEnd::kDone) << unnamed << ": " << done.message;
    EXPECT_EQ(ReadZip(target).count("Documents/1/Pages/3.fpage"), 1u) << unnamed;
    struct stat found;
    ASSERT_EQ(stat(target.c_str(), &found), 0);
    EXPECT_EQ(found.st_mode & 0777, 0640u) << unnamed;
    ASSERT_EQ(lstat(options.output.c_str(), &found), 0);
    EXPECT_TRUE(S_ISLNK(found.st_mode)) << unnamed;
    EXPECT_EQ(targets.Files(), std::vector<std::string>{"out.xps"}) << unnamed;
    unlink(options.output.c_str());
  }
  unsetenv(fake_filter::kReadyFileVariable);
  ExpectNoOutput();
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
