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
#include "tests/support/xml_escaped.h"
#include "xps/filter/filters/formc/form_dictionary_rewriter.h"
#include "xps/filter/filters/formc/form_page_rewriter.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/sequential_stream.h"
#include "xps/filter/framework/variant.h"
#include "xps/platform/com/create_instance.h"

using namespace xps_test;

namespace {

// What the form dictionary holds before the content of an 816 by 1056 page. Outputs are compared
// with it byte for byte, so the blanks around the first equals sign and the six decimals of the
// sizes count.
const std::string kTemplate816 =
    std::string(kDeclaration) + "<ResourceDictionary xmlns = \"" + kXps + "\" xmlns:x=\"" + kKey +
    "\">"
    " <VisualBrush x:Key=\"ZOFormKey\" Viewbox=\"0,0,816.000000,1056.000000\""
    " Viewport=\"0,0,816.000000,1056.000000\" ViewportUnits=\"Absolute\""
    " ViewboxUnits=\"Absolute\" TileMode=\"None\"> <VisualBrush.Visual> <Canvas>";
// Closes, from the inside out, the four elements that the template leaves open.
const std::string kTemplateEnd =
    "</Canvas></VisualBrush.Visual></VisualBrush></ResourceDictionary>";

// The defaults switch the removal of white backgrounds off, so tests that don't ask for it see
// each Path copied.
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

// ASSERT_EQ needs a function that returns void, and a constructor cannot hold it; a failed Add
// therefore ends this helper, and the fixture's constructor goes on with the next record.
void AddRecord(CXDFormPartTable* table, const char16_t* uri, const char16_t* name, int32_t kind) {
  CXDFormPartRecord record;
  record.sourceUri.Assign(uri);
  record.newName.Assign(name);
  record.kind = kind;
  record.contentType.Assign(u"x/y");
  ASSERT_EQ(table->Add(&record), S_OK);
}

// hr starts as a failure, so a rewrite that never reached the parser cannot pass as a success.
struct Rewritten {
  HRESULT hr = E_FAIL;
  std::string markup;
  // The writer's reason for a failure.
  std::string reason;
};

// Gives every test the same table of parts, with names already chosen, so that the expected output
// can spell out each new name. Where a test names no other base, references are resolved against
// /Documents/1/Pages/1.fpage.
class FormRewritersTest : public testing::Test {
 protected:
  explicit FormRewritersTest(Settings settings = {})
      : holder_(MakeHolder(settings)), table_(&holder_) {
    // The last argument is the kind that also appears in "parts.txt": 0 for an image, 2 for a
    // font, 3 for a dictionary, 4 for a colour profile.
    AddRecord(&table_, u"/Documents/1/Resources/logo.png", u"ZOForm_GP_1_2_3.png", 0);
    AddRecord(&table_, u"/Resources/font.odttf", u"ZOForm_GP_1_2_4/font.odttf", 2);
    AddRecord(&table_, u"/Resources/profile.icc", u"ZOForm_GP_1_2_5.icc", 4);
    AddRecord(&table_, u"/Resources/shared.dict", u"ZOForm_GP_1_2_6.dict", 3);
    // A part that is in the table but has no name in the package: a reference to it is found and
    // must still fail.
    AddRecord(&table_, u"/Resources/unnamed.png", u"", 0);
    AddRecord(&table_, u"/Resources/D/img/tile.png", u"ZOForm_GP_1_2_7.png", 0);
    // The URI that the single word "Color" resolves to from the page, used as the name of a
    // profile.
    AddRecord(&table_, u"/Documents/1/Pages/Color", u"ZOForm_GP_1_2_8.icc", 4);
  }

  // Assigns into holder_ and does not make a new one, because table_ was given its address at
  // construction and goes on using it.
  void UseSettings(const Settings& settings) { holder_ = MakeHolder(settings); }

  // Parses markup through a new rewriter into one entry of a package, and reads it back.
  Rewritten Rewrite(const std::string& markup,
                    bool page = true,
                    const char16_t* baseUri = kPageUri) {
    Rewritten result;
    const CXDBstr path(Utf16Of(scratch_.Path("form.zip")).c_str());
    // Every call writes the same "form.zip", so a test that rewrites several times replaces the
    // package of the round before.
    CXDFormZipArchive archive(path.Get());
    EXPECT_EQ(archive.Open(1), S_OK);
    const CXDBstr entry(u"out.xml");
    EXPECT_EQ(archive.OpenEntry(entry.Get()), S_OK);
    {
      // The block ends before the entry is closed, so that the writer, the reader and the input
      // let go of their references while the entry is still open.
      CXDComPtr<CXDFormMarkupWriter> writer;
      const CXDBstr base(baseUri);
      if (page)
        writer.Attach(new CXDFormPageRewriter(&archive, &table_, base.Get()));
      else
        writer.Attach(new CXDFormDictionaryRewriter(&archive, &table_, base.Get()));
      CXDComPtr<ISAXXMLReader> reader;
      EXPECT_EQ(CoCreateInstance(CLSID_SAXXMLReader60, nullptr, CLSCTX_ALL, IID_ISAXXMLReader,
                                 reader.PutVoid()),
                S_OK);
      // The rewriter is the reader's content handler: parse drives it through callbacks, and a
      // failure that one of them returns ends the parse and becomes its result.
      reader->putContentHandler(writer);
      CXDComPtr<ISequentialStream> input;
      CXDSequentialStream::Create(FakeReadStream::Create(markup), input.Put());
      const CXDVariant source(input.Get());
      result.hr = reader->parse(source.Get());
      // Text() gives a reference into the writer, so the reason is converted inside the block,
      // while the writer still exists.
      const std::u16string& reason = writer->FailureReason().Text();
      result.reason = Utf8Of(reason.data(), reason.size());
    }
    // The entry and the archive are closed after a failed parse too, so that tests can look at the
    // markup written up to the failure.
    EXPECT_EQ(archive.CloseEntry(), S_OK);
    EXPECT_EQ(archive.Close(), S_OK);
    const auto entries = ReadZipEntries(scratch_.Path("form.zip"));
    // Exactly one entry shows that nothing of an earlier call's package remains.
    EXPECT_TRUE(entries && entries->size() == 1);
    if (entries && !entries->empty())
      result.markup = entries->front().second;
    // Applies to every test that goes through here: a successful output has to be well-formed and
    // has to bind each prefix it uses.
    if (SUCCEEDED(result.hr)) {
      EXPECT_TRUE(LoadDocumentXml(result.markup)) << "does not parse:\n" << result.markup;
      EXPECT_TRUE(ParsesWithNamespaces(result.markup)) << "does not parse with its namespaces:\n"
                                                       << result.markup;
    }
    return result;
  }

  static std::string Page(const std::string& body,
                          const std::string& size = "Width=\"816\" Height=\"1056\"") {
    return FormTestPage(body, size);
  }

  ScratchFolder scratch_;
  // Must stay declared before table_, which takes its address when it is constructed.
  CXDFormSettingsHolder holder_;
  CXDFormPartTable table_;
};

// The page's root gives way to the Canvas of the template, so its resources have to be renamed
// from FixedPage.Resources to Canvas.Resources, and what stands inside the page follows as the
// Canvas's content.
TEST_F(FormRewritersTest, PagesBecomeTheFormDictionary) {
  struct Case {
    const char* what;
    std::string body;
    std::string expected;
  };
  // In the last case the word "Color" also stands at position 7 of "ContextColor", while the
  // profile begins at 13. Replacing the first match of the name would destroy the keyword.
  // Relative references resolve from the page: "../Resources/logo.png" is
  // /Documents/1/Resources/logo.png, the first record of the table.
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
      {"a profile is replaced where it stands, though its name stands in the keyword too",
       "<Path Fill=\"ContextColor Color 1,0,0,0\" Data=\"M 0,0\"/>",
       "<Path Fill=\"ContextColor /Resource/Form/ZOForm_GP_1_2_8.icc 1,0,0,0\" "
       "Data=\"M 0,0\"/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Rewritten out = Rewrite(Page(c.body));
    ASSERT_EQ(out.hr, S_OK);
    EXPECT_EQ(out.markup, kTemplate816 + c.expected + kTemplateEnd);
  }
}

// The position of the bad attribute must not matter: if another follows it, that one's success
// must not cover the failure.
TEST_F(FormRewritersTest, AFailedAttributeEndsTheParseWhereverItStands) {
  struct Case {
    const char* what;
    std::string body;
    HRESULT hr;
  };
  // A missing part, a part without a name and a bad colour all give E_INVALIDARG; a context colour
  // that ends before its profile gives E_FAIL.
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
    // What was written before the failure may hold neither a reference with an empty name, as the
    // unnamed part would give, nor the old reference copied as it stood.
    EXPECT_EQ(out.markup.find("/Resource/Form/\""), std::string::npos);
    EXPECT_EQ(out.markup.find("missing.png"), std::string::npos);
  }
}

TEST_F(FormRewritersTest, APageWithoutItsSizeIsNoForm) {
  EXPECT_EQ(Rewrite(Page("", "Width=\"816\"")).hr, E_INVALIDARG);
  // The sizes are found by name and not by order: Height comes first on the page, yet the box has
  // the width first. 612.5 becomes 612.500000.
  const Rewritten letter = Rewrite(Page("", "Height=\"792\" Width=\"612.5\""));
  ASSERT_EQ(letter.hr, S_OK);
  EXPECT_NE(letter.markup.find("Viewbox=\"0,0,612.500000,792.000000\" "
                               "Viewport=\"0,0,612.500000,792.000000\""),
            std::string::npos);
}

// The Source on a remote dictionary's root is copied unchanged, although the table has a new name
// for /Resources/shared.dict; on a dictionary inside a page the same value would be replaced. The
// references within are replaced in both, and loose text is dropped.
TEST_F(FormRewritersTest, RemoteDictionariesKeepTheirSourcesAndPointAtTheParts) {
  const std::string source = " Source=\"/Resources/shared.dict\"";
  const std::string dictionary = FormTestDictionary(
      "<ImageBrush x:Key=\"I\" ImageSource=\"../Resources/logo.png\" Viewbox=\"0,0,1,1\"/>"
      "text<SolidColorBrush x:Key=\"C\" Color=\"ContextColor /Resources/profile.icc 1,0,0,1\"/>",
      source);
  // False selects the dictionary rewriter, which copies the root and puts no template around it.
  const Rewritten out = Rewrite(dictionary, false);
  ASSERT_EQ(out.hr, S_OK);
  EXPECT_EQ(out.markup, FormTestDictionary(
                            "<ImageBrush x:Key=\"I\" "
                            "ImageSource=\"/Resource/Form/ZOForm_GP_1_2_3.png\" "
                            "Viewbox=\"0,0,1,1\"/><SolidColorBrush x:Key=\"C\" "
                            "Color=\"ContextColor /Resource/Form/ZOForm_GP_1_2_5.icc 1,0,0,1\"/>",
                            source));
}

constexpr char kMc[] = "http://schemas.openxmlformats.org/markup-compatibility/2006";

// The form's template with what its root carries of the page's root.
std::string TemplateWith(const std::string& rootAttributes) {
  std::string form = kTemplate816;
  // The match begins at the quote that ends the last attribute of the root. One further is the
  // place between that quote and the closing bracket, where more attributes can go.
  form.insert(form.find("\"> <VisualBrush") + 1, rootAttributes);
  return form;
}

// Elements are recognised by namespace and local name, never by prefix. Bindings that the page's
// content relies on have to survive the change of root: on the form's root where they fit,
// otherwise on each element directly inside the page.
TEST_F(FormRewritersTest, ThePageIsReadByNamespaceWhateverItsPrefixes) {
  struct Case {
    const char* what;
    std::string page;
    std::string expected;
  };
  const std::string xps = std::string(" xmlns:p=\"") + kXps + "\"";
  // The form's root already binds the default namespace to XPS and x to the keys. A page that
  // binds either otherwise cannot put its own binding there, so each child of the page gets it, as
  // xmlns="" does in the first case; deeper elements inherit it. The Canvas of the last case
  // declares x itself and gets no second declaration.
  const Case cases[] = {
      {"a FixedPage with a prefix: its elements keep it, and the form binds it; the page's "
       "default namespace (none) stays on what it holds",
       std::string(kDeclaration) + "<p:FixedPage" + xps + " xmlns:x=\"" + kKey +
           "\" Width=\"816\" Height=\"1056\"><p:FixedPage.Resources><p:ResourceDictionary "
           "Source=\"/Resources/shared.dict\"/></p:FixedPage.Resources><p:Path Data=\"M 0,0\">"
           "<p:Path.Fill><p:ImageBrush ImageSource=\"../Resources/logo.png\" "
           "Viewbox=\"0,0,1,1\"/></p:Path.Fill></p:Path></p:FixedPage>",
       TemplateWith(xps) +
           "<p:Canvas.Resources xmlns=\"\"><p:ResourceDictionary "
           "Source=\"/Resource/Form/ZOForm_GP_1_2_6.dict\"/></p:Canvas.Resources><p:Path "
           "Data=\"M 0,0\" xmlns=\"\"><p:Path.Fill><p:ImageBrush "
           "ImageSource=\"/Resource/Form/ZOForm_GP_1_2_3.png\" "
           "Viewbox=\"0,0,1,1\"/></p:Path.Fill></p:Path>" +
           kTemplateEnd},
      {"elements of another namespace with XPS names are copied as they stand",
       Page("<o:ImageBrush xmlns:o=\"urn:other\" ImageSource=\"nothing.png\"/><o:Glyphs "
            "xmlns:o=\"urn:other\" FontUri=\"nothing.ttf\" Fill=\"Red\"/><o:FixedPage "
            "xmlns:o=\"urn:other\"/>"),
       kTemplate816 +
           "<o:ImageBrush xmlns:o=\"urn:other\" ImageSource=\"nothing.png\"/><o:Glyphs "
           "xmlns:o=\"urn:other\" FontUri=\"nothing.ttf\" Fill=\"Red\"/><o:FixedPage "
           "xmlns:o=\"urn:other\"/>" +
           kTemplateEnd},
      {"the page's markup-compatibility attributes and declarations go onto the form's root",
       std::string(kDeclaration) + "<FixedPage xmlns=\"" + kXps + "\" xmlns:x=\"" + kKey +
           "\" xmlns:mc=\"" + kMc +
           "\" xmlns:v=\"urn:v3\" mc:Ignorable=\"v\" mc:ProcessContent=\"v:Box\" "
           "mc:MustUnderstand=\"\" Width=\"816\" Height=\"1056\" xml:lang=\"en-US\"><Path "
           "v:foo=\"1\" Data=\"M 0,0\"/></FixedPage>",
       TemplateWith(std::string(" xmlns:mc=\"") + kMc +
                    "\" xmlns:v=\"urn:v3\" mc:Ignorable=\"v\" mc:ProcessContent=\"v:Box\" "
                    "mc:MustUnderstand=\"\"") +
           "<Path v:foo=\"1\" Data=\"M 0,0\"/>" + kTemplateEnd},
      {"a page that binds x elsewhere keeps its binding on what it holds",
       std::string(kDeclaration) + "<FixedPage xmlns=\"" + kXps +
           "\" xmlns:x=\"urn:not-keys\" Width=\"816\" Height=\"1056\"><Path x:a=\"1\" "
           "Data=\"M 0,0\"/><Canvas xmlns:x=\"urn:own\"/></FixedPage>",
       kTemplate816 +
           "<Path x:a=\"1\" Data=\"M 0,0\" xmlns:x=\"urn:not-keys\"/><Canvas "
           "xmlns:x=\"urn:own\"/>" +
           kTemplateEnd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Rewritten out = Rewrite(c.page);
    ASSERT_EQ(out.hr, S_OK) << out.reason;
    EXPECT_EQ(out.markup, c.expected);
  }
}

// The local name is right and the size is there, so the namespace alone decides.
TEST_F(FormRewritersTest, ARootOfAnotherNamespaceIsNoPage) {
  const Rewritten out = Rewrite(std::string(kDeclaration) +
                                "<FixedPage xmlns=\"urn:other\" Width=\"816\" Height=\"1056\"/>");
  EXPECT_EQ(out.hr, E_INVALIDARG);
  EXPECT_EQ(out.reason,
            "the root element of /Documents/1/Pages/1.fpage is \"FixedPage\", not an XPS "
            "FixedPage");
  // The refusal comes before anything of the page's root has been written.
  EXPECT_EQ(out.markup.find("FixedPage"), std::string::npos);
}

TEST_F(FormRewritersTest, ReferencesFindTheirPartsInEveryFormTheyTake) {
  struct Case {
    const char* what;
    std::string reference;
    const char16_t* base;
    std::string expected;
  };
  // Part names match without regard to case, so "../RESOURCES/Logo.PNG" finds
  // /Documents/1/Resources/logo.png. A ColorConvertedBitmap holds two references, and both are
  // replaced; the double blank between them shrinks to one, and the blank before the brace goes.
  const Case cases[] = {
      {"a name that differs from the part's only in case", "ImageSource=\"../RESOURCES/Logo.PNG\"",
       kPageUri, "ImageSource=\"/Resource/Form/ZOForm_GP_1_2_3.png\""},
      {"a remote dictionary's reference, resolved against the dictionary",
       "ImageSource=\"img/tile.png\"", u"/Resources/D/r.dict",
       "ImageSource=\"/Resource/Form/ZOForm_GP_1_2_7.png\""},
      {"an image converted from a colour profile",
       "ImageSource=\"{ColorConvertedBitmap ../Resources/logo.png  /Resources/profile.icc }\"",
       kPageUri,
       "ImageSource=\"{ColorConvertedBitmap /Resource/Form/ZOForm_GP_1_2_3.png "
       "/Resource/Form/ZOForm_GP_1_2_5.icc}\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string markup = std::string(kDeclaration) + "<ResourceDictionary xmlns=\"" + kXps +
                               "\"><ImageBrush " + c.reference + "/></ResourceDictionary>";
    // Goes through the dictionary rewriter because a base other than the page, such as
    // /Resources/D/r.dict, is a remote dictionary's place.
    const Rewritten out = Rewrite(markup, false, c.base);
    ASSERT_EQ(out.hr, S_OK) << out.reason;
    EXPECT_NE(out.markup.find("<ImageBrush " + c.expected + "/>"), std::string::npos) << out.markup;
  }
  // A font face keeps its index behind the new name.
  const Rewritten font =
      Rewrite(Page("<Glyphs FontUri=\"/Resources/FONT.odttf#1\" UnicodeString=\"A\"/>"));
  // The lookup has to set "#1" aside, since the table holds the font without a face index, and to
  // put it back behind the new name.
  ASSERT_EQ(font.hr, S_OK) << font.reason;
  EXPECT_NE(font.markup.find("FontUri=\"/Resource/Form/ZOForm_GP_1_2_4/font.odttf#1\""),
            std::string::npos)
      << font.markup;
}

TEST_F(FormRewritersTest, AFailedValueSaysWhatAndWhere) {
  struct Case {
    const char* what;
    std::string body;
    std::string reason;
  };
  const Case cases[] = {
      {"an external URI",
       "<ImageBrush Viewbox=\"0,0,1,1\" ImageSource=\"http://example.com/a.png\"/>",
       "the ImageSource reference \"http://example.com/a.png\" in /Documents/1/Pages/1.fpage "
       "names no part of the package: a form holds only the page's own resources"},
      {"a part the page does not require",
       "<Glyphs FontUri=\"../Fonts/missing.ttf#2\" UnicodeString=\"A\"/>",
       "the FontUri reference \"../Fonts/missing.ttf\" in /Documents/1/Pages/1.fpage names no "
       "resource of the page"},
      {"the profile of a context colour",
       "<Path Fill=\"ContextColor /Resources/missing.icc 1,0,0,1\" Data=\"M 0,0\"/>",
       "the Fill reference \"/Resources/missing.icc\" in /Documents/1/Pages/1.fpage names no "
       "resource of the page"},
      {"a colour of three characters", "<Path Data=\"M 0,0\" Fill=\"Red\"/>",
       "the Fill \"Red\" in /Documents/1/Pages/1.fpage is no colour"},
      {"a value that would steer a terminal",
       "<ImageBrush ImageSource=\"a&#x9B;2J&#9;&#x85;.png\"/>",
       "the ImageSource reference \"a?2J??.png\" in /Documents/1/Pages/1.fpage names no "
       "resource of the page"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Rewritten out = Rewrite(Page(c.body));
    EXPECT_TRUE(FAILED(out.hr));
    EXPECT_EQ(out.reason, c.reason);
  }
}

TEST_F(FormRewritersTest, LongValuesPassWholeAndEscaped) {
  // Values go out in pieces: a piece never ends inside a character of two units, nor
  // between a markup character and its escape.
  std::string value;
  // Repeats 17 bytes until there are more than 24576. Each round holds all five markup characters
  // and one character outside the 16-bit range, which UTF-16 stores as two units.
  while (value.size() < 3 * 8192)
    value += "L 1,1 <&>\"' \xF0\x9F\x98\x80 ";
  // The writer escapes all five; the page gives > and ' as they are.
  const std::string escaped = XmlEscaped(value, "&<>\"'");
  // Inside a double-quoted attribute XML requires just these three to be escaped, so input and
  // output differ in form while the value is the same.
  const std::string attribute = XmlEscaped(value, "&<\"");
  // One or two extra letters in front move everything behind them, so the ends of the pieces fall
  // on other characters in each round.
  for (size_t shift = 0; shift < 3; ++shift) {
    SCOPED_TRACE(shift);
    const std::string data = std::string(shift, 'M') + attribute;
    const Rewritten out = Rewrite(Page("<Path Data=\"" + data + "\"/>"));
    ASSERT_EQ(out.hr, S_OK) << out.reason;
    EXPECT_EQ(out.markup, kTemplate816 + "<Path Data=\"" + std::string(shift, 'M') + escaped +
                              "\"/>" + kTemplateEnd);
  }
}

// Adds a white Path that covers the page, and its two halves, to the common fixture, for the rule
// that leaves backgrounds out.
class WhiteBackgroundRewriteTest : public FormRewritersTest {
 protected:
  // The Path has exactly two attributes, Fill and Data, unless extra adds one. Children turn the
  // empty element into one with a start and an end tag, so its whole content has to be skipped
  // with it.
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

// A white Path is left out when the setting asks for it, the process is PowerPoint and the Path
// has no third attribute. It must also stand at the start of the page, a limit that falls away for
// PowerPoint 12.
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
  // The last two cases belong together. Two bare halves in a row both go and leave an empty page,
  // but if the first one has content, that content ends the start of the page although it is left
  // out itself, so the second half stays.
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
      {"the left-out Path's content closes the window for the next", powerPoint,
       WhitePath({}, transform, kTop) + WhitePath({}, {}, kBottom), WhitePath({}, {}, kBottom)},
      {"two white halves one after the other", powerPoint,
       WhitePath({}, {}, kTop) + WhitePath({}, {}, kBottom), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Changes the settings behind the existing table, so the cases share one list of parts and
    // differ just in settings and body.
    UseSettings(c.settings);
    const Rewritten out = Rewrite(Page(c.body));
    ASSERT_EQ(out.hr, S_OK);
    EXPECT_EQ(out.markup, kTemplate816 + c.expected + kTemplateEnd);
  }
}

// Each constructor gets one null, first the archive and then the table, and must throw, so no
// rewriter comes into being without them.
TEST_F(FormRewritersTest, NullArgumentsAreRefused) {
  const CXDBstr base(kPageUri);
  EXPECT_THROW(new CXDFormPageRewriter(nullptr, &table_, base.Get()), CXDException);
  const CXDBstr path(Utf16Of(scratch_.Path("x.zip")).c_str());
  CXDFormZipArchive archive(path.Get());
  EXPECT_THROW(new CXDFormDictionaryRewriter(&archive, nullptr, base.Get()), CXDException);
}

}  // namespace
