/*
 * Feeds page markup through the rewriting handler together with a page object and checks what
 * comes out. A markup string goes through RunHandler into a HandlerRun, whose result code and
 * output are compared either as exact text or, after ParseMarkupTree, element by element. The
 * fixture's page_ is built anew for each test but shared by the runs inside it, so extra markup
 * appended once shows up in every later run of that test. Tests that need an identity transform or
 * broken numbers build their own TestPage instead.
 */
#include "xps/filter/filters/layout/markup/page_rewrite_handler.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "tests/filter/filters/layout/support/page_fixture.h"
#include "tests/support/fake_write_stream.h"
#include "tests/support/markup_tree.h"
#include "xps/filter/framework/exception.h"

using layout_test::FindWithAttribute;
using layout_test::FixedPage;
using layout_test::Handler;
using layout_test::HandlerRun;
using layout_test::kDeclaration;
using layout_test::kReferencingPage;
using layout_test::kXpsNamespace;
using layout_test::PageShapes;
using layout_test::ReferenceCases;
using layout_test::RunHandler;
using layout_test::TestPage;
using xps_test::MarkupElement;

namespace {

// A page object moved on its sheet, with a content rect inside the page.
class PageRewriteHandlerTest : public testing::Test {
 protected:
  // The rect is x, y, width, height: its right edge is 9.6 + 796.8 = 806.4 and its bottom 9.6 +
  // 1036.8 = 1046.4.
  PageRewriteHandlerTest() : page_({816, 1056}, {9.6, 9.6, 796.8, 1036.8}) {
    // The move makes the Canvas carry a RenderTransform and gives the clip something to cut. On
    // the sheet the right edge lands at 818.9, past the limit of 806.4, so in page coordinates the
    // clip ends at 806.4 - 12.5 = 793.9, and at the bottom at 1046.4 - 4 = 1042.4. The left and
    // top edges move inwards, so they stay at 9.6.
    page_.Translate(12.5, 4);
  }

  // Passes no referencing part name, so references in the markup are expected back as they were
  // given.
  HandlerRun Rewrite(const std::string& markup) {
    return RunHandler(Handler::kRewrite, markup, &page_);
  }

  TestPage page_;
};

// Fits only a root whose attributes end with Width and Height and that has no ContentBox, because
// a missing box is added after the last attribute. Cases with other attributes spell out the whole
// text themselves.
constexpr char kPageTexts[] =
    " Width=\"816.000000\" Height=\"1056.000000\""
    " ContentBox=\"9.600000,9.600000,796.800000,1036.800000\"";
// The Canvas of the page: its transform and its clip, limited to the content rect on
// the sheet and mapped back to the page.
constexpr char kCanvasOpen[] =
    "<Canvas RenderTransform=\"1.000000,0.000000,0.000000,1.000000,12.500000,4.000000\""
    " Clip=\"M 9.600000,9.600000 L 793.900000,9.600000 L 793.900000,1042.400000 L "
    "9.600000,1042.400000 z\"";

// Used only for failure messages; each name is followed by a space, the last one too.
std::string Names(const MarkupElement& element) {
  std::string names;
  for (const auto& attribute : element.attributes)
    names += attribute.first + " ";
  return names;
}

// The element as the handlers write it: the resources property renamed.
std::string WrittenName(const std::string& name) {
  // The whole qualified name is compared, so a prefixed p:FixedPage.Resources comes back
  // unchanged; the test of prefixed pages checks that name on its own.
  return name == "FixedPage.Resources" ? "Canvas.Resources" : name;
}

// Every element below `in` comes out below `out` with the same name (the resources
// renamed) and the same attributes, in the same order, with the same values.
void ExpectSameBody(const MarkupElement& in, const MarkupElement& out) {
  // A fatal check leaves only this call, not the test or the calls above it. It has to come before
  // the loop, which indexes both lists with the same i.
  ASSERT_EQ(in.children.size(), out.children.size()) << in.name;
  for (size_t i = 0; i < in.children.size(); ++i) {
    const MarkupElement& a = in.children[i];
    const MarkupElement& b = out.children[i];
    EXPECT_EQ(WrittenName(a.name), b.name);
    // Compares lists of name and value pairs, so a changed order fails as well as a changed value.
    EXPECT_EQ(a.attributes, b.attributes) << a.name;
    ExpectSameBody(a, b);
  }
}

TEST_F(PageRewriteHandlerTest, KeepsEveryPageShapeIntactInsideTheCanvas) {
  const BSTR extra = SysAllocString(u"<Path Stroke=\"#FF000000\" Data=\"M 0,0 L 9,9\"/>");
  page_.AppendExtraMarkup(extra);
  // The string is freed before any rewriting, yet its Path is expected in each output, so the test
  // also relies on the page object not needing the caller's string afterwards.
  SysFreeString(extra);
  for (const auto& shape : PageShapes()) {
    SCOPED_TRACE(shape.label);
    const HandlerRun run = Rewrite(shape.markup);
    ASSERT_EQ(run.hr, S_OK);
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(run.output.rfind(kDeclaration, 0), 0u);
    MarkupElement in;
    MarkupElement out;
    ASSERT_TRUE(xps_test::ParseMarkupTree(shape.markup, &in));
    std::string error;
    ASSERT_TRUE(xps_test::ParseMarkupTree(run.output, &out, &error)) << error << "\n" << run.output;

    // The page's frame comes from the page object; its other attributes stay, in order.
    EXPECT_EQ(out.name, "FixedPage");
    EXPECT_EQ(*out.Attribute("Width"), "816.000000");
    EXPECT_EQ(*out.Attribute("Height"), "1056.000000");
    EXPECT_EQ(*out.Attribute("ContentBox"), "9.600000,9.600000,796.800000,1036.800000");
    // The three frame attributes are skipped because their values are taken from the page object
    // and will usually differ from the input.
    for (const auto& attribute : in.attributes) {
      if (attribute.first != "Width" && attribute.first != "Height" &&
          attribute.first != "ContentBox") {
        ASSERT_NE(out.Attribute(attribute.first), nullptr) << attribute.first;
        EXPECT_EQ(*out.Attribute(attribute.first), attribute.second);
      }
    }
    // Catches attributes that were invented or written twice, which the loop above cannot see. A
    // root with xmlns, Width and Height has 3 attributes and must come out with 4; one that
    // already has a ContentBox keeps its count.
    EXPECT_EQ(out.attributes.size(),
              in.attributes.size() + (in.Attribute("ContentBox") == nullptr ? 1 : 0))
        << Names(out);

    // One Canvas holds the body, then the extra markup follows.
    ASSERT_EQ(out.children.size(), 2u);
    const MarkupElement& canvas = out.children[0];
    EXPECT_EQ(canvas.name, "Canvas");
    EXPECT_NE(canvas.Attribute("RenderTransform"), nullptr);
    EXPECT_NE(canvas.Attribute("Clip"), nullptr);
    // Compares only what lies below the two elements: the input's root is a FixedPage and its
    // counterpart here is the added Canvas, so their own names and attributes differ by design.
    ExpectSameBody(in, canvas);
    EXPECT_EQ(out.children[1].name, "Path");
  }
}

TEST_F(PageRewriteHandlerTest, WritesTheExactFrameAroundAnEmptyBody) {
  // Left without its closing bracket so that each case can append its own attributes in the order
  // it wants to test.
  const std::string root = std::string("<FixedPage xmlns=\"") + kXpsNamespace + "\"";
  // Each case fixes the output byte for byte, including the line break after the closing Canvas
  // tag. In the second case the attributes stand in an unusual order on purpose: ContentBox stays
  // first and BleedBox stays between Width and Height, so only values are replaced, not places.
  const struct {
    const char* label;
    std::string markup;
    std::string expected;
  } cases[] = {
      {"no content box: one is added last", FixedPage(" xml:lang=\"en-US\"", ""),
       std::string(kDeclaration) + root +
           " Width=\"816.000000\" Height=\"1056.000000\" xml:lang=\"en-US\""
           " ContentBox=\"9.600000,9.600000,796.800000,1036.800000\">" +
           kCanvasOpen + "></Canvas>\n</FixedPage>"},
      {"a content box is replaced where it stands",
       std::string(kDeclaration) + root +
           " ContentBox=\"0,0,1,1\" Width=\"1\" BleedBox=\"0,0,2,2\" Height=\"2\"></FixedPage>",
       std::string(kDeclaration) + root +
           " ContentBox=\"9.600000,9.600000,796.800000,1036.800000\" Width=\"816.000000\""
           " BleedBox=\"0,0,2,2\" Height=\"1056.000000\">" +
           kCanvasOpen + "></Canvas>\n</FixedPage>"},
      {"text and white space are not copied",
       std::string(kDeclaration) + root + " Width=\"816\" Height=\"1056\">\n  text\n" +
           "  <Path Data=\"M 0,0 L 1,1\"/>\n  <Canvas>\n  <Path/></Canvas>\n</FixedPage>\n",
       std::string(kDeclaration) + root + kPageTexts + ">" + kCanvasOpen +
           "><Path Data=\"M 0,0 L 1,1\"/><Canvas><Path/></Canvas></Canvas>\n</FixedPage>"},
      {"the resources are renamed, other property elements kept",
       FixedPage("",
                 "<FixedPage.Resources><ResourceDictionary/></FixedPage.Resources>"
                 "<Path><Path.Fill><SolidColorBrush Color=\"#FF000000\"/></Path.Fill></Path>"),
       std::string(kDeclaration) + root + kPageTexts + ">" + kCanvasOpen +
           "><Canvas.Resources><ResourceDictionary/></Canvas.Resources><Path><Path.Fill>"
           "<SolidColorBrush Color=\"#FF000000\"/></Path.Fill></Path></Canvas>\n</FixedPage>"},
      {"values are written escaped",
       FixedPage("", "<Glyphs UnicodeString=\"a&amp;b&lt;&gt;&quot;&apos;&#9;&#10;\"/>"),
       std::string(kDeclaration) + root + kPageTexts + ">" + kCanvasOpen +
           "><Glyphs UnicodeString=\"a&amp;b&lt;&gt;&quot;&apos;&#9;&#10;\"/></Canvas>\n"
           "</FixedPage>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const HandlerRun run = Rewrite(c.markup);
    // Not a fatal check, so that a failing run still shows the difference in its output.
    EXPECT_EQ(run.hr, S_OK);
    EXPECT_EQ(run.output, c.expected);
  }
}

// The Canvas and the extra markup are written without a prefix, while the page declares its
// namespace only for p. Without a default xmlns on the root these elements would belong to no
// namespace at all.
TEST_F(PageRewriteHandlerTest, APrefixedPageKeepsItsNameAndGetsTheXpsNamespaceAsItsDefault) {
  const BSTR extra = SysAllocString(u"<Path Stroke=\"#FF000000\" Data=\"M 0,0 L 9,9\"/>");
  page_.AppendExtraMarkup(extra);
  SysFreeString(extra);
  const std::string markup =
      std::string(kDeclaration) + "<p:FixedPage xmlns:p=\"" + kXpsNamespace +
      "\" Width=\"816\" Height=\"1056\"><p:FixedPage.Resources><p:ResourceDictionary/>"
      "</p:FixedPage.Resources><p:Path Data=\"M 0,0 L 1,1\"/></p:FixedPage>";
  const HandlerRun run = Rewrite(markup);
  ASSERT_EQ(run.hr, S_OK);
  MarkupElement out;
  std::string error;
  ASSERT_TRUE(xps_test::ParseMarkupTree(run.output, &out, &error)) << error << "\n" << run.output;
  EXPECT_EQ(out.name, "p:FixedPage");
  EXPECT_EQ(*out.Attribute("xmlns"), kXpsNamespace);
  // The closing tag has 14 characters, so this compares the very end of the output and shows that
  // the root is closed under its own prefix.
  EXPECT_EQ(run.output.substr(run.output.size() - 14), "</p:FixedPage>");
  // Covers both kinds of element: those bound through p and those bound through the added default.
  for (const MarkupElement* element : xps_test::ElementsInOrder(out))
    EXPECT_EQ(element->namespaceUri, kXpsNamespace) << element->name;
  ASSERT_EQ(out.children.size(), 2u);
  EXPECT_EQ(out.children[0].name, "Canvas");
  EXPECT_EQ(out.children[1].name, "Path");  // the extra markup
  ASSERT_EQ(out.children[0].children.size(), 2u);
  // Only the local name changes; the prefix has to stay, or the element would no longer match the
  // way its siblings are written.
  EXPECT_EQ(out.children[0].children[0].name, "p:Canvas.Resources");
  EXPECT_EQ(out.children[0].children[1].name, "p:Path");
}

// The local name alone is not enough to be accepted as a page. The empty output shows that the
// refusal comes before anything is written, even the XML declaration.
TEST_F(PageRewriteHandlerTest, RefusesAFixedPageOfAnotherNamespace) {
  const HandlerRun run = Rewrite(std::string(kDeclaration) +
                                 "<FixedPage xmlns=\"urn:example:other\" Width=\"816\" "
                                 "Height=\"1056\"><Path/></FixedPage>");
  EXPECT_EQ(run.hr, E_FAIL);
  EXPECT_EQ(run.output, "");
}

// A poster tile is a part of its own: the page's references are resolved against the
// page. A page rewritten in its own part keeps them as they stand.
TEST_F(PageRewriteHandlerTest, ReferencesAreResolvedOnlyForMarkupThatMoves) {
  for (const auto& c : ReferenceCases()) {
    SCOPED_TRACE(c.label);
    // The same markup runs twice, and only the referencing part name differs. With it the
    // reference must equal the resolved form of the case; with null it must equal the value parsed
    // from the input.
    for (const bool moves : {true, false}) {
      const HandlerRun run = RunHandler(Handler::kRewrite, FixedPage("", c.element), &page_,
                                        moves ? kReferencingPage : nullptr);
      ASSERT_EQ(run.hr, S_OK);
      MarkupElement in;
      MarkupElement out;
      ASSERT_TRUE(xps_test::ParseMarkupTree(FixedPage("", c.element), &in));
      ASSERT_TRUE(xps_test::ParseMarkupTree(run.output, &out)) << run.output;
      // The element is found by its attribute because the rewriting puts it one level deeper,
      // inside the Canvas.
      const MarkupElement* element = FindWithAttribute(out, c.attribute);
      ASSERT_NE(element, nullptr) << run.output;
      EXPECT_EQ(*element->Attribute(c.attribute),
                moves ? c.resolved : *FindWithAttribute(in, c.attribute)->Attribute(c.attribute));
    }
  }
}

TEST_F(PageRewriteHandlerTest, AnIdentityPageHasNoRenderTransformAndAddsItsExtraMarkupLast) {
  // The fixture's page_ is already moved, so a page with an untouched transform has to be made
  // here. Nothing shifts its content rect, so the clip is simply the full 100 by 200.
  TestPage plain({100, 200}, {0, 0, 100, 200});
  // Two pieces show that a second call adds to the first instead of replacing it, and that they
  // are written in the order of the calls.
  for (const char16_t* text : {u"<Path Data=\"M 1,1 L 2,2\"/>", u"<Path Data=\"M 3,3 L 4,4\"/>"}) {
    const BSTR piece = SysAllocString(text);
    plain.AppendExtraMarkup(piece);
    SysFreeString(piece);
  }
  const HandlerRun run = RunHandler(Handler::kRewrite, FixedPage("", "<Path/>"), &plain);
  EXPECT_EQ(run.hr, S_OK);
  EXPECT_EQ(run.output,
            std::string(kDeclaration) + "<FixedPage xmlns=\"" + kXpsNamespace +
                "\" Width=\"100.000000\" Height=\"200.000000\""
                " ContentBox=\"0.000000,0.000000,100.000000,200.000000\"><Canvas"
                " Clip=\"M 0.000000,0.000000 L 100.000000,0.000000 L 100.000000,200.000000 L "
                "0.000000,200.000000 z\"><Path/></Canvas>\n"
                "<Path Data=\"M 1,1 L 2,2\"/><Path Data=\"M 3,3 L 4,4\"/></FixedPage>");
}

// A page object whose numbers are not finite (a zero page size divided by, a scale of
// 0 inverted) cannot be written: the parse fails before any page markup is written, so
// the page is never sent with "nan" in it or with half its frame.
TEST_F(PageRewriteHandlerTest, APageObjectWithNumbersThatAreNotFiniteFailsThePage) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Each case puts a single bad number into one input, the size, the content rect or the matrix,
  // so a check left out for one of them is noticed.
  const struct {
    const char* label;
    CXDSize size;
    CXDRect content;
    CXDMatrix matrix;
  } cases[] = {
      {"infinite width", {inf, 1056}, {0, 0, 10, 10}, CXDMatrix()},
      {"NaN in the content rect", {816, 1056}, {0, nan, 10, 10}, CXDMatrix()},
      {"NaN in the transform", {816, 1056}, {0, 0, 10, 10}, CXDMatrix(nan, 0, 0, 1, 0, 0)},
      {"infinite offset", {816, 1056}, {0, 0, 10, 10}, CXDMatrix(1, 0, 0, 1, -inf, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A new page for each case keeps a bad matrix from carrying over into the next one.
    TestPage broken(c.size, c.content);
    broken.AppendMatrix(&c.matrix);
    const HandlerRun run =
        RunHandler(Handler::kRewrite, FixedPage("", "<Path Data=\"M 0,0 L 1,1\"/>"), &broken);
    EXPECT_EQ(run.hr, E_INVALIDARG);
    // Looks for the page's tag instead of expecting empty output, so an XML declaration written
    // beforehand is accepted.
    EXPECT_EQ(run.output.find("<FixedPage"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("nan"), std::string::npos);
  }
}

TEST_F(PageRewriteHandlerTest, RefusesMarkupThatIsNotAFixedPage) {
  // In turn: another root element, a name that differs only in case (XML names are
  // case-sensitive), a page that is never closed, and a document type declaration with an entity.
  for (const std::string& markup : {
           std::string(kDeclaration) + "<Canvas xmlns=\"" + kXpsNamespace + "\"/>",
           std::string(kDeclaration) + "<fixedpage xmlns=\"" + kXpsNamespace + "\"/>",
           std::string(kDeclaration) + "<FixedPage xmlns=\"" + kXpsNamespace + "\">",
           std::string("<!DOCTYPE FixedPage [<!ENTITY e \"x\">]><FixedPage/>"),
       }) {
    SCOPED_TRACE(markup);
    const HandlerRun run = Rewrite(markup);
    // Any failure code will do, since some of these are refused for their root and others for how
    // the document is built.
    EXPECT_TRUE(FAILED(run.hr));
  }
}

TEST(PageRewriteHandlerConstructionTest, NeedsAPageAndAStream) {
  // Folds the two ways to refuse into one result: an exception from the constructor or a failure
  // code from startDocument. If the constructor throws, Attach is never reached and the language
  // frees the memory.
  const auto construct = [](IPrintWriteStream* stream, CXDPage* page) -> HRESULT {
    try {
      CXDComPtr<CXDPageRewriteHandler> handler;
      handler.Attach(new CXDPageRewriteHandler(stream, page));
      return handler->startDocument();
    } catch (const CXDException& e) {
      return e.GetHResult();
    }
  };
  TestPage page({816, 1056}, {0, 0, 816, 1056});
  xps_test::ComRef<xps_test::FakeWriteStream> stream = xps_test::FakeWriteStream::Create();
  // The two missing arguments have different codes, so swapping the checks or merging them would
  // fail here.
  EXPECT_EQ(construct(stream.get(), nullptr), E_POINTER);
  EXPECT_EQ(construct(nullptr, &page), E_FAIL);
  EXPECT_EQ(construct(stream.get(), &page), S_OK);
}

}  // namespace
