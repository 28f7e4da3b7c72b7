/*
 * Runs XPS markup through the handler under test and compares what it writes, character for
 * character, with the expected text. Markup travels from a string through a fake read stream into
 * the MSXML SAX reader, whose events reach the handler, and the handler's output is collected in a
 * fake write stream. A fake page supplies the URI that relative references start from and the
 * image parts a tile check can look up. Small string builders wrap both input and expected output,
 * so a mismatch points at the attributes or content under test. Two case tables drive the
 * parameterized tests; the closing tests work on a handler directly to reach failure codes.
 */
#include "xps/filter/filters/pattern/pattern_page_handler.h"

#include <png.h>
#include <tiffio.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/fake_fixed_page.h"
#include "tests/support/fake_part_image.h"
#include "tests/support/fake_read_stream.h"
#include "tests/support/fake_write_stream.h"
#include "tests/support/test_images.h"
#include "xps/filter/framework/sequential_stream.h"
#include "xps/filter/framework/variant.h"
#include "xps/platform/com/create_instance.h"
#include "xps/platform/msxml/sax_interfaces.h"

using xps_test::ComRef;
using xps_test::FakeFixedPage;
using xps_test::FakePartImage;
using xps_test::FakeReadStream;
using xps_test::FakeWriteStream;

namespace {

constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
// Base for relative references in page tests: from here "../Resources/a.dict" names
// /Documents/1/Resources/a.dict.
constexpr char16_t kPageUri[] = u"/Documents/1/Pages/1.fpage";
constexpr char kXpsNamespace[] = "http://schemas.microsoft.com/xps/2005/06";

// Built from the iterator range rather than from a C string, so zero bytes inside image data are
// kept and the length is exact.
std::string Bytes(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// The result of the parse together with whatever had been written by then; output is filled in
// even when hr is a failure, so tests check hr first.
struct Rewritten {
  HRESULT hr;
  std::string output;
};

// One parse of markup through a handler writing to a fresh stream; with a dictionaryUri
// the markup is that of a dictionary being copied from that part name.
Rewritten Rewrite(const std::string& markup,
                  IFixedPage* page,
                  const DictionaryNameMap& dictionaries = {},
                  const char16_t* dictionaryUri = nullptr) {
  ComRef<FakeWriteStream> target = FakeWriteStream::Create();
  CXDComPtr<ISAXXMLReader> reader;
  // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
  // function has to return a Rewritten.
  EXPECT_EQ(CoCreateInstance(CLSID_SAXXMLReader60, nullptr, CLSCTX_INPROC_SERVER, IID_ISAXXMLReader,
                             reader.PutVoid()),
            S_OK);
  CXDComPtr<CXDPatternPageHandler> handler;
  CXDBstr oldName(dictionaryUri);
  handler.Attach(new CXDPatternPageHandler(target.get(), page, dictionaries, oldName.Get()));
  EXPECT_EQ(reader->putContentHandler(handler), S_OK);
  CXDComPtr<ISequentialStream> input;
  EXPECT_EQ(CXDSequentialStream::Create(FakeReadStream::Create(markup).get(), input.Put()), S_OK);
  // The reader's parse takes its input as a VARIANT, so the stream has to be wrapped before it can
  // be passed.
  const CXDVariant source(input.Get());
  const HRESULT hr = reader->parse(source.Get());
  return {hr, target->content()};
}

// A page around content, as it goes in and as it comes out (the handler drops the
// white space between elements, and this page has none).
std::string Page(const std::string& content) {
  return std::string(kDeclaration) + "<FixedPage xmlns=\"" + kXpsNamespace +
         "\" Width=\"816\" Height=\"1056\" xml:lang=\"en-US\">" + content + "</FixedPage>";
}

// The attributes are pasted in verbatim, so the caller decides their order and must escape them
// already. Both matter, since the comparison is on exact text.
std::string Brush(const std::string& attributes) {
  return "<Path Data=\"M 0,0 L 96,0 96,96 0,96 Z\"><Path.Fill><ImageBrush " + attributes +
         "/></Path.Fill></Path>";
}

// Indentation and the space before a closing slash disappear, and an element with nothing inside
// is written in short form: of the two nested Canvas elements only the inner one collapses, as the
// outer one has a child. The parser hands over attribute values with entities decoded, so
// ampersand, angle brackets, quote and apostrophe come out right only if the handler escapes them
// again.
TEST(PatternPageHandlerTest, CopiesElementsAndAttributesInOrderWithShortFormsAndEscapes) {
  ComRef<FakeFixedPage> page = FakeFixedPage::Create(kPageUri);
  const std::string markup =
      std::string(kDeclaration) + "\n<FixedPage xmlns=\"" + kXpsNamespace +
      "\" xmlns:x=\"http://schemas.microsoft.com/xps/2005/06/resourcedictionary-key\""
      " Width=\"816\" Height=\"1056\">\n"
      "  <Canvas RenderTransform=\"1,0,0,1,0,0\">\n"
      "    <Glyphs UnicodeString=\"A&amp;B &lt;&quot;q&quot;&gt; it&apos;s\" OriginX=\"1\"/>\n"
      "    <Canvas><Canvas></Canvas></Canvas>\n"
      "  </Canvas>\n"
      "  <Path Data=\"M 0,0 L 1,1\" />\n"
      "</FixedPage>\n";
  const Rewritten result = Rewrite(markup, page.get());
  ASSERT_EQ(result.hr, S_OK);
  EXPECT_EQ(result.output,
            std::string(kDeclaration) + "<FixedPage xmlns=\"" + kXpsNamespace +
                "\" xmlns:x=\"http://schemas.microsoft.com/xps/2005/06/resourcedictionary-key\""
                " Width=\"816\" Height=\"1056\">"
                "<Canvas RenderTransform=\"1,0,0,1,0,0\">"
                "<Glyphs UnicodeString=\"A&amp;B &lt;&quot;q&quot;&gt; it&apos;s\" OriginX=\"1\"/>"
                "<Canvas><Canvas/></Canvas>"
                "</Canvas>"
                "<Path Data=\"M 0,0 L 1,1\"/>"
                "</FixedPage>");
}

// The root is the exception to the short form: an empty FixedPage is closed with a separate end
// tag. The input here has no XML declaration, yet the output begins with one, so the handler
// writes it by itself instead of copying it.
TEST(PatternPageHandlerTest, AnEmptyFixedPageStillGetsAnEndTag) {
  ComRef<FakeFixedPage> page = FakeFixedPage::Create(kPageUri);
  const std::string root = std::string("FixedPage xmlns=\"") + kXpsNamespace + "\"";
  const Rewritten result = Rewrite("<" + root + " Width=\"1\" Height=\"2\"/>", page.get());
  ASSERT_EQ(result.hr, S_OK);
  EXPECT_EQ(result.output,
            std::string(kDeclaration) + "<" + root + " Width=\"1\" Height=\"2\"></FixedPage>");
  // So does one whose XPS elements carry a prefix.
  const std::string prefixed = std::string("p:FixedPage xmlns:p=\"") + kXpsNamespace + "\"";
  const Rewritten other = Rewrite("<" + prefixed + "/>", page.get());
  ASSERT_EQ(other.hr, S_OK);
  EXPECT_EQ(other.output, std::string(kDeclaration) + "<" + prefixed + "></p:FixedPage>");
}

// One tiled brush and the Viewport it should come out with.
struct BrushCase {
  // Doubles as the suffix of the generated test name, so it must be unique in the table and hold
  // only letters, digits or underscores.
  const char* name;
  std::string tileMode;
  // Declared type of the part, independent of its bytes: JpegTiled pairs PNG bytes with image/jpeg
  // and expects no change, which shows that the declared type counts.
  std::u16string contentType;
  std::string image;  // empty: the page has no such part
  std::string expectedViewport;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of BrushCase.
// Without it a failure would dump the object's raw bytes instead of the case name.
void PrintTo(const BrushCase& c, std::ostream* os) {
  *os << c.name;
}

constexpr char kViewport[] = "0,0,96,96";
// Width and height are an eighth of those in kViewport, 96 / 8 = 12, printed with six decimals,
// while the origin "0,0" keeps its original spelling.
constexpr char kFinerViewport[] = "0,0,12.000000,12.000000";

// The finer Viewport is expected only when everything fits: TileMode is exactly Tile, the part
// exists and is declared as PNG or TIFF, and its pixel format has alpha or is one bit deep. The
// remaining rows break one of these conditions at a time, or have no image, and expect the
// Viewport unchanged with the parse still succeeding.
std::vector<BrushCase> BrushCases() {
  const std::string rgba = Bytes(MakePng({PNG_COLOR_TYPE_RGB_ALPHA, 8}));
  const std::string bilevel = Bytes(MakePng({PNG_COLOR_TYPE_PALETTE, 1}));
  const std::string rgb = Bytes(MakePng({PNG_COLOR_TYPE_RGB, 8}));
  const std::string tiffBilevel = Bytes(MakeTiff({PHOTOMETRIC_MINISWHITE, 1, 1}));
  const std::string tiffRgba = Bytes(MakeTiff({PHOTOMETRIC_RGB, 4, 8, EXTRASAMPLE_UNASSALPHA}));
  const std::string tiffRgb = Bytes(MakeTiff({PHOTOMETRIC_RGB, 3, 8}));
  // Cut inside its header, the image cannot be read at all; cut after it, the image
  // still gives its pixel format, which is all the tile check reads.
  std::string broken = rgba;
  // A PNG starts with an 8-byte signature, then 4 bytes of chunk length and 4 of chunk type, so 20
  // bytes end right after the width and leave out the height and pixel format.
  broken.resize(20);
  std::string truncated = rgba;
  // Keeps the chunk name and four bytes of its data. The header chunk comes earlier in a PNG, so
  // it stays complete while the pixels do not.
  truncated.resize(truncated.find("IDAT") + 8);
  return {
      {"PngArgbTiled", "Tile", u"image/png", rgba, kFinerViewport},
      {"PngIndexed1Tiled", "Tile", u"image/png", bilevel, kFinerViewport},
      {"PngRgbTiled", "Tile", u"image/png", rgb, kViewport},
      {"TiffBilevelTiled", "Tile", u"image/tiff", tiffBilevel, kFinerViewport},
      {"TiffArgbTiled", "Tile", u"image/tiff", tiffRgba, kFinerViewport},
      {"TiffRgbTiled", "Tile", u"image/tiff", tiffRgb, kViewport},
      {"PngArgbFlipXY", "FlipXY", u"image/png", rgba, kViewport},
      {"PngArgbNone", "None", u"image/png", rgba, kViewport},
      {"JpegTiled", "Tile", u"image/jpeg", rgba, kViewport},
      {"BrokenPngTiled", "Tile", u"image/png", broken, kViewport},
      {"TruncatedPngTiled", "Tile", u"image/png", truncated, kFinerViewport},
      {"MissingImageTiled", "Tile", u"image/png", "", kViewport},
      {"MissingImageNotTiled", "None", u"image/png", "", kViewport},
  };
}

class PatternBrushTest : public testing::TestWithParam<BrushCase> {};

// The Viewport goes in first and must come out last, whether or not its value changes. Its value
// depends on TileMode and ImageSource, which may follow it in the markup, so it can be settled
// only after the other attributes have been looked at.
TEST_P(PatternBrushTest, ViewportMovesLastAndIsFinerOnlyForQualifyingTiles) {
  const BrushCase& c = GetParam();
  ComRef<FakeFixedPage> page = FakeFixedPage::Create(kPageUri);
  // With no part added, looking up the ImageSource finds nothing; the missing image must not fail
  // the parse.
  if (!c.image.empty())
    page->AddResource(FakePartImage::Create(u"/Resources/tile", c.image, c.contentType).get());
  const Rewritten result =
      Rewrite(Page(Brush("Viewport=\"" + std::string(kViewport) + "\" TileMode=\"" + c.tileMode +
                         "\" ImageSource=\"/Resources/tile\" Viewbox=\"0,0,8,8\"")),
              page.get());
  ASSERT_EQ(result.hr, S_OK);
  EXPECT_EQ(result.output, Page(Brush("TileMode=\"" + c.tileMode +
                                      "\" ImageSource=\"/Resources/tile\" Viewbox=\"0,0,8,8\" "
                                      "Viewport=\"" +
                                      c.expectedViewport + "\"")));
}

INSTANTIATE_TEST_SUITE_P(Images,
                         PatternBrushTest,
                         testing::ValuesIn(BrushCases()),
                         [](const testing::TestParamInfo<BrushCase>& info) {
                           // Replaces gtest's numeric suffix, so a failing row shows up under its
                           // case name.
                           return std::string(info.param.name);
                         });

// Qualifying must not depend on attribute order, so here the image comes before the mode, with the
// Viewport between them. Of "1,2,64,32" the origin is kept as written, and the size becomes 64 / 8
// = 8.000000 and 32 / 8 = 4.000000.
TEST(PatternPageHandlerTest, ImageSourceBeforeTileModeStillQualifies) {
  ComRef<FakeFixedPage> page = FakeFixedPage::Create(kPageUri);
  page->AddResource(
      FakePartImage::Create(u"/t.png", Bytes(MakePng({PNG_COLOR_TYPE_RGB_ALPHA, 8}))).get());
  const Rewritten result = Rewrite(
      Page(Brush("ImageSource=\"/t.png\" Viewport=\"1,2,64,32\" TileMode=\"Tile\"")), page.get());
  ASSERT_EQ(result.hr, S_OK);
  EXPECT_EQ(result.output, Page(Brush("ImageSource=\"/t.png\" TileMode=\"Tile\" "
                                      "Viewport=\"1,2,8.000000,4.000000\"")));
}

// A brush that has no Viewport must not gain one. In the second brush the value is not four
// numbers and has to pass through unchanged; decoded, it holds a quote and angle brackets, which
// would end the attribute and the tag early if written raw. This covers the escaping of the
// Viewport, which is written apart from the other attributes.
TEST(PatternPageHandlerTest, ABrushWithoutViewportGetsNoneAndAHostileViewportIsEscaped) {
  ComRef<FakeFixedPage> page = FakeFixedPage::Create(kPageUri);
  Rewritten result = Rewrite(Page(Brush("TileMode=\"Tile\" ImageSource=\"/t.png\"")), page.get());
  ASSERT_EQ(result.hr, S_OK);
  EXPECT_EQ(result.output, Page(Brush("TileMode=\"Tile\" ImageSource=\"/t.png\"")));
  result = Rewrite(Page(Brush("Viewport=\"&quot;/&gt;&lt;x\" ImageSource=\"/t.png\"")), page.get());
  ASSERT_EQ(result.hr, S_OK);
  EXPECT_EQ(result.output, Page(Brush("ImageSource=\"/t.png\" Viewport=\"&quot;/&gt;&lt;x\"")));
}

struct SourceCase {
  const char* name;
  std::u16string pageUri;
  std::string source;
  // Maps the absolute name of a dictionary part to the name of its copy. The keys are resolved
  // names, not Source text, so a relative Source must be resolved before the lookup.
  DictionaryNameMap copies;
  std::string expectedSource;
};

void PrintTo(const SourceCase& c, std::ostream* os) {
  *os << c.name;
}

class PatternSourceTest : public testing::TestWithParam<SourceCase> {};

// For the Relative case, "../Resources/a.dict" against /Documents/1/Pages/1.fpage gives
// /Documents/1/Resources/a.dict, which kCopies maps to /ZOPattern_RD_1_2_1.xml. From a page one
// folder deeper, "../../" leads to the same key. When the lookup finds nothing, the original text
// is written back, not the resolved name.
TEST_P(PatternSourceTest, SourcePointsAtTheCopyResolvedAgainstThePage) {
  const SourceCase& c = GetParam();
  ComRef<FakeFixedPage> page = FakeFixedPage::Create(c.pageUri);
  const Rewritten result = Rewrite(Page("<FixedPage.Resources><ResourceDictionary Source=\"" +
                                        c.source + "\"/></FixedPage.Resources>"),
                                   page.get(), c.copies);
  ASSERT_EQ(result.hr, S_OK);
  EXPECT_EQ(result.output, Page("<FixedPage.Resources><ResourceDictionary Source=\"" +
                                c.expectedSource + "\"/></FixedPage.Resources>"));
}

const DictionaryNameMap kCopies = {
    {u"/Documents/1/Resources/a.dict", u"/ZOPattern_RD_1_2_1.xml"},
    {u"/Resources/b.dict", u"/ZOPattern_RD_1_2_2.xml"},
};

INSTANTIATE_TEST_SUITE_P(
    Sources,
    PatternSourceTest,
    testing::Values(
        SourceCase{"Relative", kPageUri, "../Resources/a.dict", kCopies, "/ZOPattern_RD_1_2_1.xml"},
        SourceCase{"Absolute", kPageUri, "/Resources/b.dict", kCopies, "/ZOPattern_RD_1_2_2.xml"},
        SourceCase{"RelativeFromAnotherPage", u"/Documents/1/Pages/Sub/2.fpage",
                   "../../Resources/a.dict", kCopies, "/ZOPattern_RD_1_2_1.xml"},
        // A dictionary without a copy keeps its Source: it stays among the page's resources.
        SourceCase{"NotCopied", kPageUri, "../Resources/other.dict", kCopies,
                   "../Resources/other.dict"},
        SourceCase{"NoCopiesAtAll", kPageUri, "/Resources/b.dict", {}, "/Resources/b.dict"},
        // Matching is exact.
        SourceCase{"OtherCase", kPageUri, "/resources/B.dict", kCopies, "/resources/B.dict"}),
    [](const testing::TestParamInfo<SourceCase>& info) { return std::string(info.param.name); });

// The value is a key of kCopies, so only the element's name can be the reason it is left as it is.
TEST(PatternPageHandlerTest, SourceOutsideAResourceDictionaryIsLeftAlone) {
  ComRef<FakeFixedPage> page = FakeFixedPage::Create(kPageUri);
  const Rewritten result =
      Rewrite(Page("<Canvas Source=\"/Resources/b.dict\"/>"), page.get(), kCopies);
  ASSERT_EQ(result.hr, S_OK);
  EXPECT_EQ(result.output, Page("<Canvas Source=\"/Resources/b.dict\"/>"));
}

// A dictionary as it is copied, around content.
std::string Dictionary(const std::string& content) {
  return std::string(kDeclaration) + "<ResourceDictionary xmlns=\"" + kXpsNamespace +
         "\" xmlns:x=\"http://schemas.microsoft.com/xps/2005/06/resourcedictionary-key\">" +
         content + "</ResourceDictionary>";
}

// Old name of the copied dictionary; its folder, /Documents/1/Resources/, is the base for the
// relative references inside.
constexpr char16_t kOldDictionaryUri[] = u"/Documents/1/Resources/Marks.dict";

// Fill can hold a reference too: a ContextColor value names a colour profile part before its
// numbers.
std::string Glyphs(const std::string& font, const std::string& fill) {
  return "<Glyphs FontUri=\"" + font + "\" UnicodeString=\"A\" Fill=\"" + fill + "\"/>";
}

TEST(PatternPageHandlerTest, ACopiedDictionaryHasItsRelativeReferencesMadeAbsolute) {
  // The copy goes to a part of another name: references relative to the old name are
  // resolved against it, and the tile is still found among the page's parts.
  ComRef<FakeFixedPage> page = FakeFixedPage::Create(kPageUri);
  // Registered under the absolute name while the brush says "Images/t.png". Resolved against the
  // page instead, that would give /Documents/1/Pages/Images/t.png and find nothing, so the finer
  // Viewport below also proves which base was used.
  page->AddResource(FakePartImage::Create(u"/Documents/1/Resources/Images/t.png",
                                          Bytes(MakePng({PNG_COLOR_TYPE_RGB_ALPHA, 8})))
                        .get());
  const DictionaryNameMap copies = {
      {u"/Documents/1/Resources/Other.dict", u"/ZOPattern_RD_1_2_3.xml"}};
  // Mixes references to be changed with ones to be left alone: absolute URIs stay, and so does a
  // Fill that is a StaticResource rather than a URI. In the ContextColor value only the profile is
  // replaced and the numbers after it are kept. "Other.dict" is first resolved against the old
  // name and then mapped to its copy, while "./Uncopied.dict" has no copy and just becomes
  // absolute.
  const std::string input = Dictionary(
      "<ImageBrush x:Key=\"Tile\" ImageSource=\"Images/t.png\" TileMode=\"Tile\" "
      "Viewport=\"0,0,64,32\"/>"
      "<ImageBrush x:Key=\"Absolute\" ImageSource=\"/Pictures/p.png\" Viewport=\"0,0,1,1\"/>"
      "<VisualBrush x:Key=\"Label\"><VisualBrush.Visual>" +
      Glyphs("../Fonts/f.odttf", "ContextColor Profiles/p.icc 1,0,0,0,0") +
      Glyphs("/Fonts/g.ttf", "{StaticResource Ink}") +
      "</VisualBrush.Visual></VisualBrush>"
      "<ResourceDictionary Source=\"Other.dict\"/>"
      "<ResourceDictionary Source=\"./Uncopied.dict\"/>");
  const Rewritten result = Rewrite(input, page.get(), copies, kOldDictionaryUri);
  ASSERT_EQ(result.hr, S_OK);
  EXPECT_EQ(result.output,
            Dictionary("<ImageBrush x:Key=\"Tile\" "
                       "ImageSource=\"/Documents/1/Resources/Images/t.png\" TileMode=\"Tile\" "
                       "Viewport=\"0,0,8.000000,4.000000\"/>"
                       "<ImageBrush x:Key=\"Absolute\" ImageSource=\"/Pictures/p.png\" "
                       "Viewport=\"0,0,1,1\"/>"
                       "<VisualBrush x:Key=\"Label\"><VisualBrush.Visual>" +
                       Glyphs("/Documents/1/Fonts/f.odttf",
                              "ContextColor /Documents/1/Resources/Profiles/p.icc 1,0,0,0,0") +
                       Glyphs("/Fonts/g.ttf", "{StaticResource Ink}") +
                       "</VisualBrush.Visual></VisualBrush>"
                       "<ResourceDictionary Source=\"/ZOPattern_RD_1_2_3.xml\"/>"
                       "<ResourceDictionary Source=\"/Documents/1/Resources/Uncopied.dict\"/>"));
}

TEST(PatternPageHandlerTest, PageMarkupKeepsItsRelativeReferences) {
  // The page stays at its own URI: its relative references still name the same parts.
  ComRef<FakeFixedPage> page = FakeFixedPage::Create(kPageUri);
  // Already in the form the handler writes, with the Viewport last and a TileMode that rules out a
  // finer tile, so the output has to equal the input.
  const std::string content =
      "<Glyphs FontUri=\"../Fonts/f.odttf\" UnicodeString=\"A\" "
      "Fill=\"ContextColor p.icc 1,0,0,0,0\"/>" +
      Brush("ImageSource=\"../Resources/t.png\" TileMode=\"None\" Viewport=\"0,0,64,32\"");
  const Rewritten result = Rewrite(Page(content), page.get());
  ASSERT_EQ(result.hr, S_OK);
  EXPECT_EQ(result.output, Page(content));
}

// The Canvas is never closed, so the reader rejects the markup. Only failure is checked, since the
// exact code belongs to the parser.
TEST(PatternPageHandlerTest, MalformedMarkupFailsTheParse) {
  ComRef<FakeFixedPage> page = FakeFixedPage::Create(kPageUri);
  EXPECT_TRUE(FAILED(Rewrite("<FixedPage><Canvas></FixedPage>", page.get()).hr));
}

// Set up by hand because Rewrite makes its own stream and leaves no chance to have it fail.
TEST(PatternPageHandlerTest, AFailingWriteStreamFailsTheParse) {
  ComRef<FakeFixedPage> page = FakeFixedPage::Create(kPageUri);
  ComRef<FakeWriteStream> target = FakeWriteStream::Create();
  // A limit of zero makes the very first write fail.
  target->FailWritesAfter(0, E_ACCESSDENIED);
  CXDComPtr<ISAXXMLReader> reader;
  ASSERT_EQ(CoCreateInstance(CLSID_SAXXMLReader60, nullptr, CLSCTX_INPROC_SERVER, IID_ISAXXMLReader,
                             reader.PutVoid()),
            S_OK);
  CXDComPtr<CXDPatternPageHandler> handler;
  handler.Attach(new CXDPatternPageHandler(target.get(), page.get(), {}));
  reader->putContentHandler(handler);
  CXDComPtr<ISequentialStream> input;
  CXDSequentialStream::Create(FakeReadStream::Create(Page("<Path/>")).get(), input.Put());
  const CXDVariant source(input.Get());
  // The stream's own error code must come back, not a general one: the handler has to return it
  // from its callback so that the reader stops and passes it on.
  EXPECT_EQ(reader->parse(source.Get()), E_ACCESSDENIED);
}

// A constructor has no return value, so the missing stream is reported by an exception that
// carries the HRESULT. The page is null here as well, but MapDictionarySource below builds a
// handler without a page, so E_POINTER is due to the stream.
TEST(PatternPageHandlerTest, ConstructionNeedsAWriteStream) {
  try {
    CXDComPtr<CXDPatternPageHandler> handler;
    handler.Attach(new CXDPatternPageHandler(nullptr, nullptr, {}));
    // Reached only if the constructor did not throw; it records the failure and leaves the test.
    FAIL() << "no exception";
  } catch (const CXDException& e) {
    EXPECT_EQ(e.GetHResult(), E_POINTER);
  }
}

// Calls the lookup directly with names that are already absolute, so no page is needed. Each kind
// of bad argument has its own code, and a name without a copy gives E_FAIL, whereas during a parse
// such a Source is simply kept and the parse succeeds.
TEST(PatternPageHandlerTest, MapDictionarySource) {
  ComRef<FakeWriteStream> target = FakeWriteStream::Create();
  CXDComPtr<CXDPatternPageHandler> handler;
  handler.Attach(new CXDPatternPageHandler(target.get(), nullptr, kCopies));
  CXDBstr known(u"/Resources/b.dict");
  CXDBstr unknown(u"/Resources/c.dict");
  CXDBstr empty(u"");
  CXDBstr name;
  EXPECT_EQ(handler->MapDictionarySource(known.Get(), nullptr), E_POINTER);
  EXPECT_EQ(handler->MapDictionarySource(empty.Get(), name.Put()), E_INVALIDARG);
  EXPECT_EQ(handler->MapDictionarySource(unknown.Get(), name.Put()), E_FAIL);
  ASSERT_EQ(handler->MapDictionarySource(known.Get(), name.Put()), S_OK);
  EXPECT_EQ(std::u16string(name.Text()), u"/ZOPattern_RD_1_2_2.xml");
}

}  // namespace
