// The form-create filter in the fake pipeline: which jobs pass through, which make a
// form, how a form that could not be stored ends the job, and the settings the job
// ticket gives.
#include <gtest/gtest.h>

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
#include "tests/support/ticket_xml.h"
#include "xps/filter/filters/formc/form_ticket_reader.h"
#include "xps/filter/filters/formc/formc_filter_creator.h"
#include "xps/platform/pipeline/pipeline_filter.h"
#include "xps/platform/win32/last_error.h"

using namespace xps_test;

namespace {

constexpr HRESULT kCancelled = HRESULT_FROM_WIN32(ERROR_PRINT_CANCELLED);
constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

std::string RefFeature(const std::string& feature, const std::string& value) {
  return "<psf:Feature name=\"zodm:" + feature +
         "\"><psf:Option><psf:ScoredProperty name=\"zodm:Ref\"><psf:Value "
         "xsi:type=\"xsd:string\">" +
         value + "</psf:Value></psf:ScoredProperty></psf:Option></psf:Feature>";
}

std::string Property(const std::string& name, const std::string& value) {
  return "<psf:Property name=\"zodm:" + name + "\"><psf:Value xsi:type=\"xsd:string\">" + value +
         "</psf:Value></psf:Property>";
}

std::string PageMarkup() {
  return std::string(kDeclaration) +
         "<FixedPage xmlns=\"http://schemas.microsoft.com/xps/2005/06\" Width=\"816\" "
         "Height=\"1056\"><Path Data=\"M 0,0 L 9,9\"><Path.Fill><ImageBrush "
         "ImageSource=\"/Resources/logo.png\" Viewbox=\"0,0,1,1\"/></Path.Fill></Path></FixedPage>";
}

class FormCreateFilterTest : public testing::Test {
 protected:
  FormCreateFilterTest() : tmpdir_("TMPDIR", work_.path()) {}

  std::string FormPath() const { return forms_.Path("Letterhead.zfo"); }

  // A form-create job ticket for FormPath, with what else it holds.
  std::string CreateTicket(const std::string& extra = {}, const std::string& option = "ON") {
    return TicketXml(ZodmFeature("JobZOdmOverlayCreate", option) +
                     RefFeature("JobZOdmOverlayFileName", FormPath()) +
                     RefFeature("JobZOdmOverlayOverlayName", "Letterhead") + extra);
  }

  void AddJob(const std::string& jobTicket, int pages = 2) {
    pipeline_->provider->Add(FakeXpsDocument::Create());
    pipeline_->provider->Add(
        FakeFixedDocumentSequence::Create(u"/FixedDocumentSequence.fdseq", jobTicket));
    pipeline_->provider->Add(FakeFixedDocument::Create(u"/Documents/1/FixedDocument.fdoc"));
    for (int i = 1; i <= pages; ++i) {
      ComRef<FakeFixedPage> page = FakeFixedPage::Create(
          u"/Documents/1/Pages/" + std::u16string(1, u'0' + i) + u".fpage", PageMarkup());
      page->AddResource(FakePartImage::Create(u"/Resources/logo.png", "PNG"));
      pipeline_->provider->Add(page);
    }
  }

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

  void ExpectPassedThrough() {
    EXPECT_EQ(
        pipeline_->consumer->sentKinds(),
        (std::vector<SentKind>{SentKind::XpsDocument, SentKind::FixedDocumentSequence,
                               SentKind::FixedDocument, SentKind::FixedPage, SentKind::FixedPage}));
    EXPECT_TRUE(pipeline_->control->shutdownReasons().empty());
    EXPECT_FALSE(PathExists(FormPath()));
  }

  ScratchFolder work_;
  ScratchFolder forms_;
  ScopedEnvironment tmpdir_;
  // A fresh pipeline for the next run of a table.
  void NewPipeline(const std::string& baseTicket = {}) {
    pipeline_ = std::make_unique<FakePipeline>(baseTicket);
  }

  std::unique_ptr<FakePipeline> pipeline_ = std::make_unique<FakePipeline>();
};

TEST_F(FormCreateFilterTest, JobsThatAskForNoFormPassThrough) {
  struct Case {
    const char* what;
    std::string ticket;
  };
  const Case cases[] = {
      {"no keyword", TicketXml()},
      {"the device prints overlays", CreateTicket(Property("ZOdmOverlay", "Printer"))},
      {"the option in lower case", CreateTicket({}, "on")},
      {"the option OFF", CreateTicket({}, "OFF")},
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
  NewPipeline(CreateTicket());
  AddJob(TicketXml());
  EXPECT_EQ(Run(), S_OK);
  ExpectPassedThrough();
}

TEST_F(FormCreateFilterTest, AFormJobStoresItsFirstPageAndIsCancelled) {
  for (const std::string& overlay : {std::string(), Property("ZOdmOverlay", "Driver")}) {
    NewPipeline();
    AddJob(CreateTicket(overlay));
    EXPECT_EQ(Run(), kCancelled);
    EXPECT_TRUE(pipeline_->consumer->sent().empty()) << "nothing reaches the device";
    EXPECT_EQ(pipeline_->consumer->closeCount(), 1);
    EXPECT_EQ(pipeline_->control->shutdownReasons(), std::vector<HRESULT>{kCancelled});
    EXPECT_EQ(pipeline_->provider->remaining(), 0u) << "the rest of the job is drained";
    const auto entries = ReadZipEntries(FormPath(), 224);
    ASSERT_TRUE(entries);
    EXPECT_EQ(entries->size(), 3u) << "the image, the form dictionary and the list";
    EXPECT_EQ(ReadWholeFile(FormPath()).substr(0, 4), "ZFO3");
    EXPECT_EQ(work_.Names(), std::vector<std::string>{});
  }
}

TEST_F(FormCreateFilterTest, AFormThatIsNotStoredEndsTheJobForItsReason) {
  WriteWholeFile(forms_.Path("file"), "a file");
  struct Case {
    const char* what;
    std::string ticket;
    HRESULT reason;
  };
  const std::string noName = TicketXml(ZodmFeature("JobZOdmOverlayCreate", "ON"));
  const std::string emptyName = TicketXml(ZodmFeature("JobZOdmOverlayCreate", "ON") +
                                          RefFeature("JobZOdmOverlayFileName", ""));
  const std::string missingFolder =
      TicketXml(ZodmFeature("JobZOdmOverlayCreate", "ON") +
                RefFeature("JobZOdmOverlayFileName", forms_.Path("missing/form.zfo")));
  const std::string fileFolder =
      TicketXml(ZodmFeature("JobZOdmOverlayCreate", "ON") +
                RefFeature("JobZOdmOverlayFileName", forms_.Path("file/form.zfo")));
  const Case cases[] = {
      {"no file name", noName, HRESULT_FROM_WIN32(ERROR_INVALID_NAME)},
      {"an empty file name", emptyName, HRESULT_FROM_WIN32(ERROR_INVALID_NAME)},
      {"a folder that does not exist", missingFolder, HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND)},
      {"a folder that is a file", fileFolder, HRESULT_FROM_WIN32(ERROR_DIRECTORY)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewPipeline();
    AddJob(c.ticket);
    EXPECT_EQ(Run(), kCancelled);
    EXPECT_TRUE(pipeline_->consumer->sent().empty());
    const std::vector<HRESULT> reasons = pipeline_->control->shutdownReasons();
    ASSERT_FALSE(reasons.empty());
    EXPECT_EQ(reasons[0], c.reason) << "the pipeline hears why first";
    EXPECT_EQ(work_.Names(), std::vector<std::string>{});
    EXPECT_EQ(forms_.Names(), std::vector<std::string>{"file"});
  }
}

TEST_F(FormCreateFilterTest, WithoutTheUsersTokenNoFormIsWritten) {
  pipeline_->RemoveUserToken();
  AddJob(CreateTicket());
  EXPECT_EQ(Run(), kCancelled);
  const std::vector<HRESULT> reasons = pipeline_->control->shutdownReasons();
  ASSERT_FALSE(reasons.empty());
  EXPECT_EQ(reasons[0], E_ACCESSDENIED);
  EXPECT_FALSE(PathExists(FormPath()));
  EXPECT_EQ(work_.Names(), std::vector<std::string>{});
}

TEST_F(FormCreateFilterTest, APassThroughJobLosesNoPartSilently) {
  AddJob(TicketXml());
  pipeline_->consumer->FailSendAt(3, E_ACCESSDENIED);  // the first page
  EXPECT_EQ(Run(), E_ACCESSDENIED);
  EXPECT_EQ(pipeline_->consumer->sent().size(), 3u) << "the job ends at the failed page";
}

TEST(FormTicketReaderTest, PowerPoint12IsAVersionOfFourFieldsFrom12) {
  struct Case {
    const char16_t* version;
    int32_t expected;
  };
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
  int32_t untouched = 7;
  EXPECT_EQ(CXDFormTicketReader::IsPowerPoint12Version(u"", &untouched), S_OK);
  EXPECT_EQ(untouched, 7);
  EXPECT_EQ(CXDFormTicketReader::IsPowerPoint12Version(u"12.0.0.0", nullptr), E_POINTER);
}

TEST(FormTicketReaderTest, ReadsTheFormSettingsOfTheJob) {
  struct Case {
    const char* what;
    std::string features;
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
  const std::string full = ZodmFeature("JobZOdmOverlayCreate", "ON") +
                           RefFeature("JobZOdmOverlayFileName", "\\forms\\a.zfo") +
                           RefFeature("JobZOdmOverlayOverlayName", "A") +
                           ZodmFeature("JobZOdmOverlayRemoveWBGonPPT", "ON");
  const Case cases[] = {
      {"nothing", "", S_OK, settings(0, u"", u"", 0, u"", 0)},
      {"everything, from PowerPoint 12",
       full + Property("ZOdmParentProcessName", "powerpnt.exe") +
           Property("ZOdmParentProcessVersion", "12.0.6211.1000"),
       S_OK, settings(1, u"\\forms\\a.zfo", u"A", 1, u"POWERPNT.EXE", 1)},
      {"a program name without its extension",
       full + Property("ZOdmParentProcessName", "powerpnt") +
           Property("ZOdmParentProcessVersion", "12.0.6211.1000"),
       S_OK, settings(1, u"\\forms\\a.zfo", u"A", 1, u"POWERPNT", 0)},
      {"an empty option stops the reads",
       "<psf:Feature name=\"zodm:JobZOdmOverlayCreate\"><psf:Option name=\"\"/></psf:Feature>" +
           RefFeature("JobZOdmOverlayFileName", "/a.zfo"),
       E_INVALIDARG, settings(0, u"", u"", 0, u"", 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ComRef<IXMLDOMDocument2> ticket = LoadDocumentXml(TicketXml(c.features));
    ASSERT_TRUE(ticket);
    CXDFormTicketReader reader(ticket);
    CXDFormCreateSettings read;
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
  for (const auto& [features, expected] : {std::pair<std::string, std::u16string>{"", u""},
                                           {Property("ZOdmOverlay", "Printer"), u"Printer"},
                                           {Property("ZOdmOverlay", "Driver"), u"Driver"}}) {
    ComRef<IXMLDOMDocument2> ticket = LoadDocumentXml(TicketXml(features));
    CXDFormTicketReader reader(ticket);
    CXDBstrValue overlay(u"before");
    ASSERT_EQ(reader.GetOverlay(&overlay), S_OK);
    EXPECT_TRUE(overlay.Equals(expected.c_str()));
  }
}

}  // namespace
