// The form-create filter in the fake pipeline: which jobs pass through, which make a
// form, how a form that could not be stored ends the job, and the settings the job
// ticket gives.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "tests/filter/filters/formc/form_fixture.h"
#include "tests/support/dom_documents.h"
#include "tests/support/fake_fixed_document.h"
#include "tests/support/fake_fixed_document_sequence.h"
#include "tests/support/fake_fixed_page.h"
#include "tests/support/fake_part_image.h"
#include "tests/support/fake_pipeline.h"
#include "tests/support/fake_xps_document.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/ticket_builder.h"
#include "xps/filter/filters/formc/form_ticket_reader.h"
#include "xps/filter/filters/formc/formc_filter_creator.h"
#include "xps/platform/pipeline/pipeline_filter.h"
#include "xps/platform/win32/last_error.h"

using namespace xps_test;

namespace {

// A form job ends with this code even when all went well: the form is on disk and nothing may be
// printed.
constexpr HRESULT kCancelled = HRESULT_FROM_WIN32(ERROR_PRINT_CANCELLED);
constexpr HRESULT kNotFound = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
constexpr TicketNs kZodm = TicketNs::kZodm;

// What a ticket holds, feature by feature.
using TicketPart = std::function<void(TicketBuilder&)>;

TicketPart Option(const std::string& feature, const std::string& option) {
  return [=](TicketBuilder& t) { t.Zodm(feature, option).End(); };
}

// The shape of a setting that holds text: a feature whose option has no name, with the text in a
// scored property called Ref.
TicketPart Ref(const std::string& feature, const std::string& value) {
  return [=](TicketBuilder& t) {
    t.Feature(kZodm, feature, "", kZodm).Scored(kZodm, "Ref", value, "string").End();
  };
}

TicketPart Property(const std::string& name, const std::string& value) {
  return [=](TicketBuilder& t) { t.Property(kZodm, name, value); };
}

// The paper of the page: its size (1/100 mm, and dots at 600 dpi) and orientation.
TicketPart Paper(const std::string& orientation = "Portrait",
                 const std::string& width = "21000",
                 const std::string& height = "29700") {
  return [=](TicketBuilder& t) {
    // The dot values fit A4 at 600 dpi: 210 mm / 25.4 * 600 is 4960, and the printable width is
    // 4960 less a margin of 100 on both sides, 4760. They stay the same when a case passes another
    // width and height.
    const std::pair<const char*, std::string> numbers[] = {{"Width", width},
                                                           {"Height", height},
                                                           {"WidthDot", "4960"},
                                                           {"HeightDot", "7015"},
                                                           {"PrintableWidthDot", "4760"},
                                                           {"PrintableHeightDot", "6815"},
                                                           {"MarginDotX", "100"},
                                                           {"MarginDotY", "100"}};
    t.Zodm("PageZOdmPaperSize", "A4");
    for (const auto& [suffix, value] : numbers)
      t.Scored(kZodm, std::string("PageZOdmPaperSize") + suffix, value);
    t.Scored(kZodm, "ZODevicePrintTicketName", "psk:ISOA4", "QName").End();
    // An empty string leaves the whole feature out, which is how the case without an orientation
    // is made.
    if (!orientation.empty())
      t.Zodm("PageZOdmPaperOrientation", orientation).End();
  };
}

std::string Ticket(const std::vector<TicketPart>& parts) {
  TicketBuilder ticket;
  for (const TicketPart& part : parts)
    part(ticket);
  return ticket.Xml();
}

// The brush names /Resources/logo.png, so a page with this markup needs a resource of that name.
// Its size, 816 by 1056, is Letter at 96 per inch, unlike the A4 of the default ticket: a form
// that shows A4 took its paper from the ticket.
std::string PageMarkup() {
  return std::string(kDeclaration) +
         "<FixedPage xmlns=\"http://schemas.microsoft.com/xps/2005/06\" Width=\"816\" "
         "Height=\"1056\"><Path Data=\"M 0,0 L 9,9\"><Path.Fill><ImageBrush "
         "ImageSource=\"/Resources/logo.png\" Viewbox=\"0,0,1,1\"/></Path.Fill></Path></FixedPage>";
}

// Works in two scratch folders: TMPDIR points to work_, and forms_ takes the finished form. By
// looking at both afterwards a test can tell a stored form from a temporary file left behind. A
// test fills the pipeline with AddJob, calls Run, and then reads the fakes and the folders. A
// table calls NewPipeline before each row, since the records of one pipeline would otherwise add
// up.
class FormCreateFilterTest : public testing::Test {
 protected:
  // work_ is declared ahead of tmpdir_, and members are built in that order, so its path exists
  // when it is read here.
  FormCreateFilterTest() : tmpdir_("TMPDIR", work_.path()) {}

  std::string FormPath() const { return forms_.Path("Letterhead.zfo"); }

  // A form-create job ticket for FormPath with A4 portrait paper, and what else it holds.
  std::string CreateTicket(std::vector<TicketPart> extra = {}, const std::string& option = "ON") {
    std::vector<TicketPart> parts = {Option("JobZOdmOverlayCreate", option),
                                     Ref("JobZOdmOverlayFileName", FormPath()),
                                     Ref("JobZOdmOverlayOverlayName", "Letterhead")};
    parts.insert(parts.end(), extra.begin(), extra.end());
    return Ticket(parts);
  }

  void AddJob(const std::string& jobTicket, int pages = 2) {
    pipeline_->provider->Add(FakeXpsDocument::Create());
    pipeline_->provider->Add(
        FakeFixedDocumentSequence::Create(u"/FixedDocumentSequence.fdseq", jobTicket));
    pipeline_->provider->Add(FakeFixedDocument::Create(u"/Documents/1/FixedDocument.fdoc"));
    for (int i = 1; i <= pages; ++i) {
      // The page number is added to the character 0, so pages 1 to 9 get a proper name; page 10
      // would be called ":".
      ComRef<FakeFixedPage> page = FakeFixedPage::Create(
          u"/Documents/1/Pages/" + std::u16string(1, u'0' + i) + u".fpage", PageMarkup());
      page->AddResource(FakePartImage::Create(u"/Resources/logo.png", "PNG"));
      pipeline_->provider->Add(page);
    }
  }

  // The filter is released on return, so what the checks see afterwards includes the work of its
  // destructor. A failure to create or initialise it comes back the same way as the result of the
  // run.
  HRESULT Run() {
    CXDComPtr<IPrintPipelineFilter> filter;
    HRESULT hr = CreateFormCreateFilter(IID_IPrintPipelineFilter, filter.PutVoid());
    if (FAILED(hr))
      return hr;
    hr = pipeline_->Initialize(filter);
    if (FAILED(hr))
      return hr;
    return filter->StartOperation();
  }

  // A fresh pipeline for the next run of a table.
  void NewPipeline(const std::string& baseTicket = {}) {
    pipeline_ = std::make_unique<FakePipeline>(baseTicket);
  }

  // Expects the two pages AddJob adds by default, so it does not fit a job with another number of
  // pages.
  void ExpectPassedThrough() {
    EXPECT_EQ(
        pipeline_->consumer->sentKinds(),
        (std::vector<SentKind>{SentKind::XpsDocument, SentKind::FixedDocumentSequence,
                               SentKind::FixedDocument, SentKind::FixedPage, SentKind::FixedPage}));
    EXPECT_TRUE(pipeline_->control->shutdownReasons().empty());
    EXPECT_FALSE(PathExists(FormPath()));
  }

  // The job ended without a form, the pipeline told why before anything else.
  void ExpectFailedFor(HRESULT reason) {
    EXPECT_TRUE(pipeline_->consumer->sent().empty());
    // Later reasons are allowed, as the cancelled run may ask for shutdown again with its own
    // code. The order matters: the first one has to be the true cause.
    const std::vector<HRESULT> reasons = pipeline_->control->shutdownReasons();
    ASSERT_FALSE(reasons.empty());
    EXPECT_EQ(reasons[0], reason) << "the pipeline hears why first";
    EXPECT_FALSE(PathExists(FormPath()));
    EXPECT_EQ(work_.Names(), std::vector<std::string>{});
  }

  ScratchFolder work_;
  ScratchFolder forms_;
  ScopedEnvironment tmpdir_;
  std::unique_ptr<FakePipeline> pipeline_ = std::make_unique<FakePipeline>();
};

TEST_F(FormCreateFilterTest, JobsThatAskForNoFormPassThrough) {
  struct Case {
    const char* what;
    std::string ticket;
  };
  // Each case lacks something else that a form needs: the keyword, an overlay property other than
  // Printer, or the option spelled exactly ON. The second case has ON and a good path and still
  // passes through.
  const Case cases[] = {
      {"no keyword", Ticket({Paper()})},
      {"the device prints overlays", CreateTicket({Paper(), Property("ZOdmOverlay", "Printer")})},
      {"the option in lower case", CreateTicket({Paper()}, "on")},
      {"the option OFF", CreateTicket({Paper()}, "OFF")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewPipeline();
    AddJob(c.ticket);
    EXPECT_EQ(Run(), S_OK);
    ExpectPassedThrough();
  }
}

TEST_F(FormCreateFilterTest, TheKeywordMustBeInTheJobsOwnTicket) {
  // The base ticket asks for a form; the job's own ticket does not name the keyword.
  NewPipeline(CreateTicket({Paper()}));
  AddJob(Ticket({Paper()}));
  EXPECT_EQ(Run(), S_OK);
  ExpectPassedThrough();
}

TEST_F(FormCreateFilterTest, AFormJobStoresItsFirstPageAndIsCancelled) {
  struct Case {
    const char* what;
    std::vector<TicketPart> extra;
    // Tenths of a millimetre, while the ticket gives hundredths: 21000 becomes 2100.
    int32_t width;
    int32_t height;
    // 1 for Portrait, 2 for Landscape. Landscape does not swap the sizes: 21590 by 27940 is stored
    // as 2159 by 2794.
    uint16_t orientation;
  };
  const Case cases[] = {
      {"no overlay property", {Paper()}, 2100, 2970, 1},
      {"the driver does overlays", {Paper(), Property("ZOdmOverlay", "Driver")}, 2100, 2970, 1},
      // The output paper is not named: only the input paper goes into the form.
      {"landscape letter", {Paper("Landscape", "21590", "27940")}, 2159, 2794, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewPipeline();
    AddJob(CreateTicket(c.extra));
    EXPECT_EQ(Run(), kCancelled);
    EXPECT_TRUE(pipeline_->consumer->sent().empty()) << "nothing reaches the device";
    EXPECT_EQ(pipeline_->consumer->closeCount(), 1);
    EXPECT_EQ(pipeline_->control->shutdownReasons(), std::vector<HRESULT>{kCancelled});
    EXPECT_EQ(pipeline_->provider->remaining(), 0u) << "the rest of the job is drained";
    const std::string form = ReadWholeFile(FormPath());
    // The form starts with a header of 224 bytes, and a zip archive follows it. The check keeps
    // the reads at 0x50 and 0x5A inside the string.
    ASSERT_GE(form.size(), 224u);
    int32_t paper[2];
    uint16_t orientation = 0;
    // Width and height are two 32-bit values from 0x50 to 0x57, the orientation 16 bits at 0x5A.
    // memcpy is used because the bytes of a string promise no alignment for such types.
    std::memcpy(paper, form.data() + 0x50, sizeof paper);
    std::memcpy(&orientation, form.data() + 0x5A, sizeof orientation);
    EXPECT_EQ(paper[0], c.width);
    EXPECT_EQ(paper[1], c.height);
    EXPECT_EQ(orientation, c.orientation);
    const auto entries = ReadZipEntries(FormPath(), 224);
    ASSERT_TRUE(entries);
    EXPECT_EQ(entries->size(), 3u) << "the image, the form dictionary and the list";
    EXPECT_EQ(work_.Names(), std::vector<std::string>{});
  }
}

TEST_F(FormCreateFilterTest, AFormThatIsNotStoredEndsTheJobForItsReason) {
  // An ordinary file, used as the folder in one case. It is also the one name forms_ may hold
  // after each case.
  WriteWholeFile(forms_.Path("file"), "a file");
  struct Case {
    const char* what;
    std::vector<TicketPart> parts;
    HRESULT reason;
    std::string words;
  };
  const TicketPart on = Option("JobZOdmOverlayCreate", "ON");
  const std::string page = "the print ticket of /Documents/1/Pages/1.fpage";
  // Each case spoils one thing and keeps the rest good: the path cases have full paper settings
  // and the paper cases have a valid path. A missing and an empty file name end alike. The folder
  // quoted in a message keeps its trailing slash.
  const Case cases[] = {
      {"no file name",
       {on, Paper()},
       HRESULT_FROM_WIN32(ERROR_INVALID_NAME),
       "the job ticket names no form path (JobZOdmOverlayFileName)"},
      {"an empty file name",
       {on, Ref("JobZOdmOverlayFileName", ""), Paper()},
       HRESULT_FROM_WIN32(ERROR_INVALID_NAME),
       "the job ticket names no form path (JobZOdmOverlayFileName)"},
      {"a folder that does not exist",
       {on, Ref("JobZOdmOverlayFileName", forms_.Path("missing/form.zfo")), Paper()},
       HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND),
       "the folder of the form path \"" + forms_.Path("missing/") + "\" does not exist"},
      {"a folder that is a file",
       {on, Ref("JobZOdmOverlayFileName", forms_.Path("file/form.zfo")), Paper()},
       HRESULT_FROM_WIN32(ERROR_DIRECTORY),
       "the folder of the form path \"" + forms_.Path("file/") + "\" is no folder"},
      {"no paper size",
       {on, Ref("JobZOdmOverlayFileName", FormPath()),
        Option("PageZOdmPaperOrientation", "Portrait")},
       kNotFound,
       page + " names no paper size for the form (PageZOdmPaperSize with its sizes)"},
      {"no orientation",
       {on, Ref("JobZOdmOverlayFileName", FormPath()), Paper("")},
       kNotFound,
       page + " names no paper orientation for the form (PageZOdmPaperOrientation)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewPipeline();
    AddJob(Ticket(c.parts));
    // The run itself answers cancelled whatever the cause; the cause is carried by the first
    // shutdown reason and its description.
    EXPECT_EQ(Run(), kCancelled);
    ExpectFailedFor(c.reason);
    const std::vector<std::u16string> words = pipeline_->control->shutdownDescriptions();
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(Utf8Of(words[0].data(), words[0].size()), c.words);
    EXPECT_EQ(forms_.Names(), std::vector<std::string>{"file"});
  }
}

TEST_F(FormCreateFilterTest, ATemporaryFolderTooLongForItsFilesIsNamed) {
  // A single name of 240 characters is still allowed by common file systems, where the limit is
  // 255, but with the path of work_ in front the whole exceeds 245.
  const std::string folder = work_.Path(std::string(240, 't'));
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  ScopedEnvironment longTmpdir("TMPDIR", folder);
  AddJob(CreateTicket({Paper()}));
  EXPECT_EQ(Run(), kCancelled);
  const std::vector<std::u16string> words = pipeline_->control->shutdownDescriptions();
  ASSERT_FALSE(words.empty());
  // The message shows the first 160 characters of the folder, with the slash added, and then three
  // dots.
  EXPECT_EQ(Utf8Of(words[0].data(), words[0].size()),
            "the temporary folder \"" + (folder + "/").substr(0, 160) +
                "...\" is longer than 245 characters: a temporary file's path in it would be too "
                "long");
  EXPECT_FALSE(PathExists(FormPath()));
}

// A page whose markup, once it has been read to its end, shuts the filter down, as the
// pipeline does on a signal, a cancel or a failure elsewhere: the form is built by then,
// but not stored.
class ShutdownAtEndPage : public FakeFixedPage {
 public:
  ShutdownAtEndPage(std::u16string uri, std::string markup, IPrintPipelineFilter* filter)
      : FakeFixedPage(std::move(uri), std::move(markup)), filter_(filter) {}

  HRESULT GetStream(IPrintReadStream** stream) override {
    if (stream == nullptr)
      return E_POINTER;
    *stream = new EndStream(content(), filter_);
    return S_OK;
  }

 private:
  class EndStream : public FakeComObject<IPrintReadStream> {
   public:
    EndStream(std::string bytes, IPrintPipelineFilter* filter)
        : bytes_(std::move(bytes)), filter_(filter) {}
    HRESULT Seek(LONGLONG, DWORD, ULONGLONG*) override { return E_NOTIMPL; }
    // The end flag already comes with the last bytes, but the shutdown waits for a read that finds
    // nothing left. With 300 bytes and a buffer of 200 the reads give 200, then 100 with the flag
    // set, then 0, and the third one shuts the filter down. The test thus relies on the filter
    // reading on until it gets 0 bytes.
    HRESULT ReadBytes(void* buffer, ULONG requested, ULONG* read, BOOL* end) override {
      const size_t count = std::min<size_t>(requested, bytes_.size() - position_);
      std::memcpy(buffer, bytes_.data() + position_, count);
      position_ += count;
      *read = static_cast<ULONG>(count);
      *end = position_ == bytes_.size() ? TRUE : FALSE;
      if (count == 0)
        filter_->ShutdownOperation();
      return S_OK;
    }

   private:
    std::string bytes_;
    size_t position_ = 0;
    IPrintPipelineFilter* filter_;
  };

  // A plain pointer that counts no reference; the test holds the filter until the run is over.
  IPrintPipelineFilter* filter_;
};

TEST_F(FormCreateFilterTest, AFilterShutDownBeforeItsFormIsStoredStoresNone) {
  // An earlier form at the same path, which has to survive a run that ends before it stores its
  // own.
  WriteWholeFile(FormPath(), "the good form");
  CXDComPtr<IPrintPipelineFilter> filter;
  // Built by hand instead of through Run, because the page needs the filter's pointer before the
  // run starts.
  ASSERT_EQ(CreateFormCreateFilter(IID_IPrintPipelineFilter, filter.PutVoid()), S_OK);
  ASSERT_EQ(pipeline_->Initialize(filter), S_OK);
  pipeline_->provider->Add(FakeXpsDocument::Create());
  pipeline_->provider->Add(
      FakeFixedDocumentSequence::Create(u"/FixedDocumentSequence.fdseq", CreateTicket({Paper()})));
  pipeline_->provider->Add(FakeFixedDocument::Create(u"/Documents/1/FixedDocument.fdoc"));
  ComRef<ShutdownAtEndPage> page = ComRef<ShutdownAtEndPage>::Adopt(
      new ShutdownAtEndPage(u"/Documents/1/Pages/1.fpage", PageMarkup(), filter.Get()));
  page->AddResource(FakePartImage::Create(u"/Resources/logo.png", "PNG"));
  pipeline_->provider->Add(page);

  EXPECT_EQ(filter->StartOperation(), S_OK) << "the pipeline is ending the job itself";
  EXPECT_EQ(ReadWholeFile(FormPath()), "the good form");
  EXPECT_EQ(forms_.Names(), std::vector<std::string>{"Letterhead.zfo"}) << "no temporary file";
  EXPECT_EQ(work_.Names(), std::vector<std::string>{});
  EXPECT_TRUE(pipeline_->control->shutdownReasons().empty()) << "the shutdown is no failure";
  EXPECT_EQ(pipeline_->control->finishedCount(), 1);
  EXPECT_TRUE(pipeline_->consumer->sent().empty());
}

TEST_F(FormCreateFilterTest, APassThroughJobLosesNoPartSilently) {
  AddJob(Ticket({Paper()}));
  // Sends count from 0, so parts 0 to 2 go out before the refusal: 3 parts sent. The run then
  // returns the consumer's own code, not a cancel.
  pipeline_->consumer->FailSendAt(3, E_ACCESSDENIED);  // the first page
  EXPECT_EQ(Run(), E_ACCESSDENIED);
  EXPECT_EQ(pipeline_->consumer->sent().size(), 3u) << "the job ends at the failed page";
}

TEST(FormTicketReaderTest, PowerPoint12IsAVersionOfFourFieldsFrom12) {
  struct Case {
    const char16_t* version;
    int32_t expected;
  };
  // Dots and spaces both separate fields and empty fields are skipped, so " .12. .0.1.1. " gives
  // 12, 0, 1, 1 and counts. Exactly four fields are needed: 12.0.4518 has three, 12.0.1.1.5 has
  // five. The first must be 12 with no leading zero or letter, and a field of 99999999999, beyond
  // 32 bits, spoils the version.
  const Case cases[] = {
      {u"12.0.4518.1014", 1},     {u"12 0 4518 1014", 1}, {u"12..0.4518.1014", 1},
      {u"12.0.4518", 0},          {u"14.0.4518.1014", 0}, {u"012.0.1.1", 0},
      {u"12a.0.1.1", 0},          {u"1.2.3.4", 0},        {u"12.0.1.1.5", 0},
      {u"12.99999999999.1.1", 0}, {u" .12. .0.1.1. ", 1},
  };
  for (const Case& c : cases) {
    int32_t out = -1;
    ASSERT_EQ(CXDFormTicketReader::IsPowerPoint12Version(c.version, &out), S_OK);
    EXPECT_EQ(out, c.expected) << Utf8Of(c.version, std::u16string(c.version).size());
  }
  // An empty version succeeds but leaves the output alone, so the caller must set it beforehand.
  int32_t untouched = 7;
  EXPECT_EQ(CXDFormTicketReader::IsPowerPoint12Version(u"", &untouched), S_OK);
  EXPECT_EQ(untouched, 7);
  EXPECT_EQ(CXDFormTicketReader::IsPowerPoint12Version(u"12.0.0.0", nullptr), E_POINTER);
}

TEST(FormTicketReaderTest, ReadsTheFormSettingsOfTheJob) {
  struct Case {
    const char* what;
    std::vector<TicketPart> parts;
    HRESULT hr;
    CXDFormCreateSettings expected;
  };
  auto settings = [](int32_t create, const char16_t* file, const char16_t* name,
                     int32_t removeWhite, const char16_t* process, int32_t powerPoint12) {
    CXDFormCreateSettings s;
    s.create = create;
    s.fileName.Assign(file);
    s.overlayName.Assign(name);
    s.removeWhiteBackground = removeWhite;
    s.parentProcessName.Assign(process);
    s.powerPoint12 = powerPoint12;
    return s;
  };
  const std::vector<TicketPart> full = {
      Option("JobZOdmOverlayCreate", "ON"), Ref("JobZOdmOverlayFileName", "\\forms\\a.zfo"),
      Ref("JobZOdmOverlayOverlayName", "A"), Option("JobZOdmOverlayRemoveWBGonPPT", "ON")};
  auto with = [&full](std::vector<TicketPart> more) {
    more.insert(more.begin(), full.begin(), full.end());
    return more;
  };
  // The process name is stored in upper case, and the PowerPoint flag needs both POWERPNT.EXE in
  // full and a version from 12: without the extension the same version gives 0. In the last case
  // the option without a name fails the read, and the file name in the ticket is not taken over.
  const Case cases[] = {
      {"nothing", {}, S_OK, settings(0, u"", u"", 0, u"", 0)},
      {"everything, from PowerPoint 12",
       with({Property("ZOdmParentProcessName", "powerpnt.exe"),
             Property("ZOdmParentProcessVersion", "12.0.6211.1000")}),
       S_OK, settings(1, u"\\forms\\a.zfo", u"A", 1, u"POWERPNT.EXE", 1)},
      {"a program name without its extension",
       with({Property("ZOdmParentProcessName", "powerpnt"),
             Property("ZOdmParentProcessVersion", "12.0.6211.1000")}),
       S_OK, settings(1, u"\\forms\\a.zfo", u"A", 1, u"POWERPNT", 0)},
      {"an empty option stops the reads",
       {[](TicketBuilder& t) { t.Feature(kZodm, "JobZOdmOverlayCreate", "", kZodm).End(); },
        Ref("JobZOdmOverlayFileName", "/a.zfo")},
       E_INVALIDARG,
       settings(0, u"", u"", 0, u"", 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ComRef<IXMLDOMDocument2> ticket = LoadDocumentXml(Ticket(c.parts));
    ASSERT_TRUE(ticket);
    CXDFormTicketReader reader(ticket);
    CXDFormCreateSettings read;
    // Old content must be gone after the read, also when it fails: the expected name of the last
    // case is empty.
    read.overlayName.Assign(u"left from before");
    EXPECT_EQ(reader.ReadFormCreateSettings(&read), c.hr);
    EXPECT_EQ(read.create, c.expected.create);
    EXPECT_TRUE(read.fileName.Equals(c.expected.fileName.Text()));
    EXPECT_TRUE(read.overlayName.Equals(c.expected.overlayName.Text()));
    EXPECT_EQ(read.removeWhiteBackground, c.expected.removeWhiteBackground);
    EXPECT_TRUE(read.parentProcessName.Equals(c.expected.parentProcessName.Text()));
    EXPECT_EQ(read.powerPoint12, c.expected.powerPoint12);
  }
}

TEST(FormTicketReaderTest, TheOverlayPropertyIsEmptyWhenAbsent) {
  // The first pair spells out its type, and the others are converted to it. An empty value means
  // that the property is left out of the ticket, not that it is there without text.
  for (const auto& [value, expected] : {std::pair<std::string, std::u16string>{"", u""},
                                        {"Printer", u"Printer"},
                                        {"Driver", u"Driver"}}) {
    const std::vector<TicketPart> parts =
        value.empty() ? std::vector<TicketPart>{}
                      : std::vector<TicketPart>{Property("ZOdmOverlay", value)};
    ComRef<IXMLDOMDocument2> ticket = LoadDocumentXml(Ticket(parts));
    CXDFormTicketReader reader(ticket);
    CXDBstrValue overlay(u"before");
    ASSERT_EQ(reader.GetOverlay(&overlay), S_OK);
    EXPECT_TRUE(overlay.Equals(expected.c_str()));
  }
}

}  // namespace
