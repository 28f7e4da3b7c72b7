/*
 * Feeds page markup through one of the two layout handlers and gives back the parser's result with
 * the text the handler wrote; the rest builds input for such runs or reads their output. FixedPage
 * turns a body into a whole page, and PageShapes uses it for its table. ReferenceCases holds bare
 * elements, which a test has to wrap in a page before parsing. A to-canvas run gives a fragment,
 * so WrapAsSheet completes it before it can be parsed again, and FindWithAttribute then looks up
 * an element in the parsed tree. No state is shared between calls.
 */
#include "tests/filter/filters/layout/support/page_fixture.h"

#include <gtest/gtest.h>

#include "tests/support/fake_read_stream.h"
#include "tests/support/fake_write_stream.h"
#include "xps/filter/filters/layout/markup/page_rewrite_handler.h"
#include "xps/filter/filters/layout/markup/page_to_canvas_handler.h"
#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/parse_markup.h"

namespace layout_test {

using xps_test::ComRef;
using xps_test::FakeReadStream;
using xps_test::FakeWriteStream;

// Each call makes a new handler, so nothing carries over from an earlier parse except what page
// itself holds. The caller keeps ownership of page, which must live through the call. The output
// is returned beside the result even when the parse fails, so a test can look at both.
HandlerRun RunHandler(Handler kind,
                      const std::string& markup,
                      CXDPage* page,
                      const char16_t* referenceBase) {
  ComRef<FakeWriteStream> target = FakeWriteStream::Create();
  CXDBstr base(referenceBase);
  // The handler is given raw pointers to target and base. It is declared after them, so it is
  // destroyed first and both outlast it.
  CXDComPtr<ISAXContentHandler> handler;
  if (kind == Handler::kRewrite) {
    handler.Attach(new CXDPageRewriteHandler(target.get(), page, base.Get()));
  } else {
    handler.Attach(new CXDPageToCanvasHandler(target.get(), page, base.Get()));
  }
  ComRef<FakeReadStream> source = FakeReadStream::Create(markup);
  const HRESULT hr = ParseMarkup(source.get(), handler);
  return {hr, target->content()};
}

// rootAttributes follows the closing quote of Height directly, so a value that is not empty has to
// start with a space, as in " xml:lang=\"und\"". Neither argument is escaped: special characters
// must already be written as entities. The root always gets a separate end tag, which is why the
// self-closing row of PageShapes is put together by hand.
std::string FixedPage(const std::string& rootAttributes, const std::string& body) {
  return std::string(kDeclaration) + "<FixedPage xmlns=\"" + kXpsNamespace +
         "\" Width=\"816\" Height=\"1056\"" + rootAttributes + ">" + body + "</FixedPage>";
}

std::vector<PageShape> PageShapes() {
  // Starts with a space so that it can serve as rootAttributes as it stands, or with further
  // declarations appended to it.
  const std::string key = std::string(" xmlns:x=\"") + kKeyNamespace + "\"";
  return {
      {"empty body", FixedPage("", "")},
      {"self-closing root", std::string(kDeclaration) + "<FixedPage xmlns=\"" + kXpsNamespace +
                                "\" Width=\"816\" Height=\"1056\" xml:lang=\"en-US\"/>"},
      {"one path", FixedPage(" xml:lang=\"en-US\"",
                             "<Path Data=\"M 0,0 L 96,0 96,96 z\" Fill=\"#FF00FF00\"/>")},
      {"nested elements of one name",
       FixedPage("",
                 "<Canvas Name=\"a\"><Canvas Name=\"b\"><Canvas Name=\"c\"/></Canvas>"
                 "<Canvas Name=\"d\"/></Canvas><Canvas/>")},
      {"resources with keys",
       FixedPage(key,
                 "<FixedPage.Resources><ResourceDictionary>"
                 "<SolidColorBrush x:Key=\"Red\" Color=\"#FFFF0000\"/>"
                 "<PathGeometry x:Key=\"Box\" Figures=\"M 0,0 L 10,0 10,10 z\"/>"
                 "</ResourceDictionary></FixedPage.Resources>"
                 "<Path Data=\"{StaticResource Box}\" Fill=\"{StaticResource Red}\"/>")},
      {"prefixed declarations", FixedPage(key + " xmlns:mc=\"urn:example:compat\"",
                                          "<Canvas x:Name=\"c\" mc:Ignorable=\"x\"/>")},
      {"markup characters and line breaks",
       FixedPage(" BleedBox=\"0,0,816,1056\"",
                 "<Glyphs OriginX=\"10\" OriginY=\"20\" FontRenderingEmSize=\"12\" "
                 "FontUri=\"/Resources/A&amp;B.ttf\" "
                 "UnicodeString=\"A&amp;B &lt;tag&gt; &quot;q&quot; it&apos;s&#9;tab&#10;lf\"/>")},
      {"text outside the basic plane",
       FixedPage(" xml:lang=\"und\"",
                 "<Glyphs OriginX=\"1\" OriginY=\"2\" FontRenderingEmSize=\"9\" "
                 "FontUri=\"/f.ttf\" UnicodeString=\"\xF0\x9F\x98\x80 \xF0\x9D\x84\x9E "
                 "\xE2\x82\xAC\"/>")},
      {"property elements and text",
       FixedPage(" ContentBox=\"1,2,3,4\"",
                 "\n  <Path Data=\"M 0,0 L 1,1\">\n    <Path.Fill><SolidColorBrush "
                 "Color=\"#FF0000FF\"/></Path.Fill>\n  </Path>\n  stray text\n"
                 "  <Canvas><Canvas.RenderTransform><MatrixTransform "
                 "Matrix=\"1,0,0,1,5,5\"/></Canvas.RenderTransform></Canvas>\n")},
  };
}

// The expected values hold for markup read from kReferencingPage. Dropping its last segment leaves
// /Documents/1/Pages/, so "f.ttf" becomes /Documents/1/Pages/f.ttf, and three "../" climb past
// Pages, 1 and Documents to the package root. From the row "absolute name" on, resolved repeats
// the attribute's value, because the handler has to leave it alone.
std::vector<ReferenceCase> ReferenceCases() {
  return {
      {"font beside the page", "<Glyphs FontUri=\"f.ttf\"/>", "FontUri",
       "/Documents/1/Pages/f.ttf"},
      {"font above the document", "<Glyphs FontUri=\"../../../Resources/Fonts/f.ttf\"/>", "FontUri",
       "/Resources/Fonts/f.ttf"},
      {"image", "<ImageBrush ImageSource=\"../Images/a.png\"/>", "ImageSource",
       "/Documents/1/Images/a.png"},
      {"colour-converted image",
       "<ImageBrush ImageSource=\"{ColorConvertedBitmap ./a.tif ../Profiles/p.icc}\"/>",
       "ImageSource",
       "{ColorConvertedBitmap /Documents/1/Pages/a.tif /Documents/1/Profiles/p.icc}"},
      {"remote dictionary",
       "<FixedPage.Resources><ResourceDictionary Source=\"../../../Resources/Marks.dict\"/>"
       "</FixedPage.Resources>",
       "Source", "/Resources/Marks.dict"},
      {"context colour", "<Path Fill=\"ContextColor ../p.icc 1,0,0,0,0\"/>", "Fill",
       "ContextColor /Documents/1/p.icc 1,0,0,0,0"},
      {"absolute name", "<Glyphs FontUri=\"/Resources/f.ttf\"/>", "FontUri", "/Resources/f.ttf"},
      {"markup extension", "<Path Fill=\"{StaticResource Red}\"/>", "Fill", "{StaticResource Red}"},
      {"scheme", "<ImageBrush ImageSource=\"http://example.com/a.png\"/>", "ImageSource",
       "http://example.com/a.png"},
      {"plain colour", "<Path Fill=\"#FF00FF00\"/>", "Fill", "#FF00FF00"},
      {"source of another element", "<Canvas Source=\"a.dict\"/>", "Source", "a.dict"},
      {"dictionary of another namespace",
       "<o:ResourceDictionary xmlns:o=\"urn:example:other\" Source=\"a.dict\"/>", "Source",
       "a.dict"},
  };
}

// Returns the first match in the order of ElementsInOrder. The result points into the tree of
// root, so it must not be used after that tree is gone.
const xps_test::MarkupElement* FindWithAttribute(const xps_test::MarkupElement& root,
                                                 const std::string& attribute) {
  for (const xps_test::MarkupElement* element : xps_test::ElementsInOrder(root)) {
    if (element->Attribute(attribute) != nullptr)
      return element;
  }
  return nullptr;
}

// The fragment continues an open "<Canvas" and is itself closed by "></Canvas>", so it must end
// just before a closing bracket. For example, ` Name="a"><Path/` becomes `<Canvas
// Name="a"><Path/></Canvas>`. The sheet is 1056 by 816, the sides of FixedPage swapped.
std::string WrapAsSheet(const std::string& fragment) {
  return std::string(kDeclaration) + "<FixedPage xmlns=\"" + kXpsNamespace +
         "\" Width=\"1056\" Height=\"816\" xml:lang=\"und\"><Canvas" + fragment +
         "></Canvas></FixedPage>";
}

}  // namespace layout_test
