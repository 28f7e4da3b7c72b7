// The two form markup rewriters: the page turned into the form's resource dictionary, a
// remote dictionary copied, references pointed at the package, white backgrounds left
// out. Every output that succeeds must parse.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/filter/filters/formc/form_fixture.h"
#include "tests/support/dom_documents.h"
#include "tests/support/fake_read_stream.h"
#include "tests/support/scratch_folder.h"
#include "xps/filter/filters/formc/form_dictionary_rewriter.h"
#include "xps/filter/filters/formc/form_page_rewriter.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/sequential_stream.h"
#include "xps/filter/framework/variant.h"
#include "xps/platform/com/create_instance.h"

using namespace xps_test;

namespace {

constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
constexpr char kXps[] = "http://schemas.microsoft.com/xps/2005/06";
constexpr char16_t kPageUri[] = u"/Documents/1/Pages/1.fpage";
const std::string kTemplate816 =
    std::string(kDeclaration) + "<ResourceDictionary xmlns = \"" + kXps +
    "\" xmlns:x=\"http://schemas.microsoft.com/xps/2005/06/resourcedictionary-key\">"
    " <VisualBrush x:Key=\"ZOFormKey\" Viewbox=\"0,0,816.000000,1056.000000\""
    " Viewport=\"0,0,816.000000,1056.000000\" ViewportUnits=\"Absolute\""
    " ViewboxUnits=\"Absolute\" TileMode=\"None\"> <VisualBrush.Visual> <Canvas>";
const std::string kTemplateEnd =
    "</Canvas></VisualBrush.Visual></VisualBrush></ResourceDictionary>";

struct Settings {
  int32_t removeWhiteBackground = 0;
  const char16_t* process = u"";
  int32_t powerPoint12 = 0;
};

CXDFormSettingsHolder MakeHolder(const Settings& s) {
  CXDFormCreateSettings settings;
  settings.removeWhiteBackground = s.removeWhiteBackground;
  settings.parentProcessName.Assign(s.process);
  settings.powerPoint12 = s.powerPoint12;
  return CXDFormSettingsHolder(settings, CXDPaperSizes(), kOrientationPortrait);
}

void AddRecord(CXDFormPartTable* table, const char16_t* uri, const char16_t* name, int32_t kind) {
  CXDFormPartRecord record;
  record.sourceUri.Assign(uri);
  record.newName.Assign(name);
  record.kind = kind;
  record.contentType.Assign(u"x/y");
  ASSERT_EQ(table->Add(&record), S_OK);
}

struct Rewritten {
  HRESULT hr = E_FAIL;
  std::string markup;
};

class FormRewritersTest : public testing::Test {
 protected:
  explicit FormRewritersTest(Settings settings = {})
      : holder_(MakeHolder(settings)), table_(&holder_) {
    AddRecord(&table_, u"/Documents/1/Resources/logo.png", u"ZOForm_GP_1_2_3.png", 0);
    AddRecord(&table_, u"/Resources/font.odttf", u"ZOForm_GP_1_2_4/font.odttf", 2);
    AddRecord(&table_, u"/Resources/profile.icc", u"ZOForm_GP_1_2_5.icc", 4);
    AddRecord(&table_, u"/Resources/shared.dict", u"ZOForm_GP_1_2_6.dict", 3);
    AddRecord(&table_, u"/Resources/unnamed.png", u"", 0);
  }

  void UseSettings(const Settings& settings) { holder_ = MakeHolder(settings); }

  // Parses markup through a new rewriter into one entry of a package, and reads it back.
  Rewritten Rewrite(const std::string& markup, bool page = true) {
    Rewritten result;
    const CXDBstr path(Utf16Of(scratch_.Path("form.zip")).c_str());
    CXDFormZipArchive archive(path.Get());
    EXPECT_EQ(archive.Open(1), S_OK);
    const CXDBstr entry(u"out.xml");
    EXPECT_EQ(archive.OpenEntry(entry.Get()), S_OK);
    {
      CXDComPtr<CXDFormMarkupWriter> writer;
      const CXDBstr base(kPageUri);
      if (page)
        writer.Attach(new CXDFormPageRewriter(&archive, &table_, base.Get()));
      else
        writer.Attach(new CXDFormDictionaryRewriter(&archive, &table_, base.Get()));
      CXDComPtr<ISAXXMLReader> reader;
      EXPECT_EQ(CoCreateInstance(CLSID_SAXXMLReader60, nullptr, CLSCTX_ALL, IID_ISAXXMLReader,
                                 reader.PutVoid()),
                S_OK);
      reader->putContentHandler(writer);
      CXDComPtr<ISequentialStream> input;
      CXDSequentialStream::Create(FakeReadStream::Create(markup), input.Put());
      const CXDVariant source(input.Get());
      result.hr = reader->parse(source.Get());
    }
    EXPECT_EQ(archive.CloseEntry(), S_OK);
    EXPECT_EQ(archive.Close(), S_OK);
    const auto entries = ReadZipEntries(scratch_.Path("form.zip"));
    EXPECT_TRUE(entries && entries->size() == 1);
    if (entries && !entries->empty())
      result.markup = entries->front().second;
    if (SUCCEEDED(result.hr)) {
      EXPECT_TRUE(LoadDocumentXml(result.markup)) << "does not parse:\n" << result.markup;
    }
    return result;
  }

  static std::string Page(const std::string& body,
                          const std::string& size = "Width=\"816\" Height=\"1056\"") {
    return std::string(kDeclaration) + "<FixedPage xmlns=\"" + kXps + "\" " + size +
           " xmlns:x=\"http://schemas.microsoft.com/xps/2005/06/resourcedictionary-key\""
           " xml:lang=\"en-US\">" +
           body + "</FixedPage>";
  }

  ScratchFolder scratch_;
  CXDFormSettingsHolder holder_;
  CXDFormPartTable table_;
};

TEST_F(FormRewritersTest, PagesBecomeTheFormDictionary) {
  struct Case {
    const char* what;
    std::string body;
    std::string expected;
  };
  const Case cases[] = {
      {"an empty page", "", ""},
      {"text content is dropped", "text<Canvas>more</Canvas>  ", "<Canvas/>"},
      {"the page's resources become the canvas's",
       "<FixedPage.Resources><ResourceDictionary><SolidColorBrush x:Key=\"B\" "
       "Color=\"#FF00FF00\"/></ResourceDictionary></FixedPage.Resources>",
       "<Canvas.Resources><ResourceDictionary><SolidColorBrush x:Key=\"B\" "
       "Color=\"#FF00FF00\"/></ResourceDictionary></Canvas.Resources>"},
      {"a relative image reference",
       "<Path Data=\"M 0,0 L 9,9\"><Path.Fill><ImageBrush ImageSource=\"../Resources/logo.png\" "
       "Viewbox=\"0,0,1,1\"/></Path.Fill></Path>",
       "<Path Data=\"M 0,0 L 9,9\"><Path.Fill><ImageBrush "
       "ImageSource=\"/Resource/Form/ZOForm_GP_1_2_3.png\" "
       "Viewbox=\"0,0,1,1\"/></Path.Fill></Path>"},
      {"a font and a remote dictionary",
       "<FixedPage.Resources><ResourceDictionary Source=\"/Resources/shared.dict\"/>"
       "</FixedPage.Resources><Glyphs FontUri=\"/Resources/font.odttf\" UnicodeString=\"A&amp;B\" "
       "Fill=\"#FF000000\"/>",
       "<Canvas.Resources><ResourceDictionary Source=\"/Resource/Form/ZOForm_GP_1_2_6.dict\"/>"
       "</Canvas.Resources><Glyphs FontUri=\"/Resource/Form/ZOForm_GP_1_2_4/font.odttf\" "
       "UnicodeString=\"A&amp;B\" Fill=\"#FF000000\"/>"},
      {"plain colours stay, a context colour gets its profile",
       "<Path Fill=\"sc#1,0,0\" Stroke=\"ContextColor /Resources/profile.icc 1,0.5,0.25\" "
       "Data=\"M 0,0\"/>",
       "<Path Fill=\"sc#1,0,0\" Stroke=\"ContextColor /Resource/Form/ZOForm_GP_1_2_5.icc "
       "1,0.5,0.25\" Data=\"M 0,0\"/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Rewritten out = Rewrite(Page(c.body));
    ASSERT_EQ(out.hr, S_OK);
    EXPECT_EQ(out.markup, kTemplate816 + c.expected + kTemplateEnd);
  }
}

TEST_F(FormRewritersTest, AFailedAttributeEndsTheParseWhereverItStands) {
  struct Case {
    const char* what;
    std::string body;
    HRESULT hr;
  };
  const Case cases[] = {
      {"a colour of three characters", "<Path Data=\"M 0,0\" Fill=\"Red\"/>", E_INVALIDARG},
      {"a reference to no part of the package",
       "<ImageBrush Viewbox=\"0,0,1,1\" ImageSource=\"/Resources/missing.png\"/>", E_INVALIDARG},
      {"a part that has no name in the package",
       "<ImageBrush Viewbox=\"0,0,1,1\" ImageSource=\"/Resources/unnamed.png\"/>", E_INVALIDARG},
      {"a context colour without its profile", "<Path Data=\"M 0,0\" Fill=\"ContextColor \"/>",
       E_FAIL},
      {"a reference to no part of the package, before another attribute",
       "<ImageBrush ImageSource=\"/Resources/missing.png\" Viewbox=\"0,0,1,1\"/>", E_INVALIDARG},
      {"a colour of three characters, before another attribute",
       "<Path Fill=\"Red\" Data=\"M 0,0\"/>", E_INVALIDARG},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Rewritten out = Rewrite(Page(c.body));
    EXPECT_EQ(out.hr, c.hr);
    EXPECT_EQ(out.markup.find("/Resource/Form/\""), std::string::npos);
    EXPECT_EQ(out.markup.find("missing.png"), std::string::npos);
  }
}

TEST_F(FormRewritersTest, APageWithoutItsSizeIsNoForm) {
  EXPECT_EQ(Rewrite(Page("", "Width=\"816\"")).hr, E_INVALIDARG);
  const Rewritten letter = Rewrite(Page("", "Height=\"792\" Width=\"612.5\""));
  ASSERT_EQ(letter.hr, S_OK);
  EXPECT_NE(letter.markup.find("Viewbox=\"0,0,612.500000,792.000000\" "
                               "Viewport=\"0,0,612.500000,792.000000\""),
            std::string::npos);
}

TEST_F(FormRewritersTest, RemoteDictionariesKeepTheirSourcesAndPointAtTheParts) {
  const std::string dictionary =
      std::string(kDeclaration) + "<ResourceDictionary xmlns=\"" + kXps +
      "\" xmlns:x=\"http://schemas.microsoft.com/xps/2005/06/resourcedictionary-key\" "
      "Source=\"/Resources/shared.dict\"><ImageBrush x:Key=\"I\" "
      "ImageSource=\"../Resources/logo.png\" Viewbox=\"0,0,1,1\"/>text<SolidColorBrush "
      "x:Key=\"C\" Color=\"ContextColor /Resources/profile.icc 1,0,0,1\"/></ResourceDictionary>";
  const Rewritten out = Rewrite(dictionary, false);
  ASSERT_EQ(out.hr, S_OK);
  EXPECT_EQ(out.markup,
            std::string(kDeclaration) + "<ResourceDictionary xmlns=\"" + kXps +
                "\" xmlns:x=\"http://schemas.microsoft.com/xps/2005/06/resourcedictionary-key\" "
                "Source=\"/Resources/shared.dict\"><ImageBrush x:Key=\"I\" "
                "ImageSource=\"/Resource/Form/ZOForm_GP_1_2_3.png\" Viewbox=\"0,0,1,1\"/>"
                "<SolidColorBrush x:Key=\"C\" Color=\"ContextColor "
                "/Resource/Form/ZOForm_GP_1_2_5.icc 1,0,0,1\"/></ResourceDictionary>");
}

class WhiteBackgroundRewriteTest : public FormRewritersTest {
 protected:
  static std::string WhitePath(const std::string& extra = {},
                               const std::string& children = {},
                               const std::string& data = "M 0,0 L 816,0 L 816,1056 L 0,1056 Z") {
    const std::string open = "<Path Fill=\"#FFFFFF\" Data=\"" + data + "\"" + extra;
    return children.empty() ? open + "/>" : open + ">" + children + "</Path>";
  }
  const std::string kInk = "<Path Data=\"M 10,10 L 20,20\" Fill=\"#FF000000\"/>";
  // The two halves of a white slide background, one below the other.
  const std::string kTop = "M 0,0 L 816,0 L 816,528 L 0,528 Z";
  const std::string kBottom = "M 0,528 L 816,528 L 816,1056 L 0,1056 Z";
};

TEST_F(WhiteBackgroundRewriteTest, BackgroundsOfPresentationsAreLeftOut) {
  const Settings powerPoint{1, u"POWERPNT.EXE", 0};
  const Settings powerPoint12{1, u"POWERPNT.EXE", 1};
  const Settings otherProcess{1, u"WINWORD.EXE", 0};
  const Settings off{0, u"POWERPNT.EXE", 0};
  struct Case {
    const char* what;
    Settings settings;
    std::string body;
    std::string expected;
  };
  const std::string transform =
      "<Path.RenderTransform><MatrixTransform Matrix=\"1,0,0,1,0,0\"/></Path.RenderTransform>";
  const Case cases[] = {
      {"at the start of the page", powerPoint, WhitePath() + kInk, kInk},
      {"with everything inside it", powerPoint, WhitePath("", transform) + kInk, kInk},
      {"inside the first canvas", powerPoint,
       "<Canvas RenderTransform=\"1,0,0,1,0,0\">" + WhitePath() + kInk + "</Canvas>",
       "<Canvas RenderTransform=\"1,0,0,1,0,0\">" + kInk + "</Canvas>"},
      {"not with a third attribute", powerPoint, WhitePath(" Opacity=\"1\"") + kInk,
       WhitePath(" Opacity=\"1\"") + kInk},
      {"not for another program", otherProcess, WhitePath() + kInk, WhitePath() + kInk},
      {"not when not asked", off, WhitePath() + kInk, WhitePath() + kInk},
      {"not after the page has begun", powerPoint, kInk + kInk + WhitePath(),
       kInk + kInk + WhitePath()},
      {"for PowerPoint 12 also later on the page", powerPoint12,
       WhitePath({}, {}, kTop) + kInk + kInk + WhitePath({}, {}, kBottom), kInk + kInk},
      {"later on the page only for PowerPoint 12", powerPoint,
       WhitePath({}, {}, kTop) + kInk + kInk + WhitePath({}, {}, kBottom),
       kInk + kInk + WhitePath({}, {}, kBottom)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseSettings(c.settings);
    const Rewritten out = Rewrite(Page(c.body));
    ASSERT_EQ(out.hr, S_OK);
    EXPECT_EQ(out.markup, kTemplate816 + c.expected + kTemplateEnd);
  }
}

TEST_F(FormRewritersTest, NullArgumentsAreRefused) {
  const CXDBstr base(kPageUri);
  EXPECT_THROW(new CXDFormPageRewriter(nullptr, &table_, base.Get()), CXDException);
  const CXDBstr path(Utf16Of(scratch_.Path("x.zip")).c_str());
  CXDFormZipArchive archive(path.Get());
  EXPECT_THROW(new CXDFormDictionaryRewriter(&archive, nullptr, base.Get()), CXDException);
}

}  // namespace
