/*
 * Runs page markup through the handler that turns a whole FixedPage into a Canvas for placing on a
 * sheet. Its output is a fragment, not a document: it begins with the bracket that ends a start
 * tag left open before it, and stops short of the bracket of its own closing tag. WrapAsSheet
 * supplies the text around it, and the result is then parsed and compared with the input page.
 * Tests that check exact output or a refusal read the raw fragment instead.
 */
#include "xps/filter/filters/layout/markup/page_to_canvas_handler.h"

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
using layout_test::kKeyNamespace;
using layout_test::kReferencingPage;
using layout_test::kXpsNamespace;
using layout_test::PageShapes;
using layout_test::ReferenceCases;
using layout_test::RunHandler;
using layout_test::TestPage;
using layout_test::WrapAsSheet;
using xps_test::MarkupElement;

namespace {

// The one name expected to change: property elements are named after their owner, and the owner is
// now a Canvas.
std::string WrittenName(const std::string& name) {
  return name == "FixedPage.Resources" ? "Canvas.Resources" : name;
}

void ExpectSameBody(const MarkupElement& in, const MarkupElement& out) {
  // Must stop this call on a mismatch, because the loop below uses one index for both lists.
  ASSERT_EQ(in.children.size(), out.children.size()) << in.name;
  for (size_t i = 0; i < in.children.size(); ++i) {
    EXPECT_EQ(WrittenName(in.children[i].name), out.children[i].name);
    EXPECT_EQ(in.children[i].attributes, out.children[i].attributes) << in.children[i].name;
    ExpectSameBody(in.children[i], out.children[i]);
  }
}

TEST(PageToCanvasHandlerTest, EveryPageShapeBecomesACanvasThatASheetCanHold) {
  TestPage page({816, 1056}, {9.6, 9.6, 796.8, 1036.8});
  // Turning the page gives it a transform, and the check of the fragment's first characters
  // depends on that: an identity page would open its Canvas with the clip.
  page.Rotate90(0);
  for (const auto& shape : PageShapes()) {
    SCOPED_TRACE(shape.label);
    const HandlerRun run = RunHandler(Handler::kToCanvas, shape.markup, &page);
    ASSERT_EQ(run.hr, S_OK);
    EXPECT_EQ(run.output.rfind("><Canvas RenderTransform=\"", 0), 0u) << run.output;
    // These 8 characters are the closing tag without its bracket, which whatever follows in the
    // sheet has to write.
    EXPECT_EQ(run.output.substr(run.output.size() - 8), "</Canvas");

    MarkupElement in;
    MarkupElement sheet;
    ASSERT_TRUE(xps_test::ParseMarkupTree(shape.markup, &in));
    std::string error;
    const std::string wrapped = WrapAsSheet(run.output);
    ASSERT_TRUE(xps_test::ParseMarkupTree(wrapped, &sheet, &error)) << error << "\n" << wrapped;
    // The wrapped text has a root with one child, and that child holds the Canvas. Both counts are
    // checked first because the next lines index into these lists.
    ASSERT_EQ(sheet.children.size(), 1u);
    ASSERT_EQ(sheet.children[0].children.size(), 1u);
    const MarkupElement& canvas = sheet.children[0].children[0];
    EXPECT_EQ(canvas.name, "Canvas");

    // Of the page's own attributes only the prefixed declarations move, in order, after
    // the transform and the clip.
    std::vector<std::pair<std::string, std::string>> expected;
    // A plain xmlns lacks the colon and does not match, so copying the page's default declaration
    // would fail the comparison. A shape with markup compatibility attributes on its root would
    // fail it too, since those also move.
    for (const auto& attribute : in.attributes) {
      if (attribute.first.rfind("xmlns:", 0) == 0)
        expected.push_back(attribute);
    }
    std::vector<std::pair<std::string, std::string>> declarations;
    for (const auto& attribute : canvas.attributes) {
      if (attribute.first != "RenderTransform" && attribute.first != "Clip")
        declarations.push_back(attribute);
    }
    EXPECT_EQ(declarations, expected);
    ExpectSameBody(in, canvas);
  }
}

// Width, Height, xml:lang, BleedBox, Name and the line breaks around the Path are all missing from
// the expected text; only the x declaration is carried over, because names in the body may use it.
TEST(PageToCanvasHandlerTest, WritesTheExactFragment) {
  TestPage page({816, 1056}, {0, 0, 816, 1056});
  // The clip below still reaches 816 by 1056 in spite of this move, so here the content rect is
  // not cut by the offset, unlike in a page rewritten in place.
  page.Translate(10, 20);
  const std::string markup = std::string(kDeclaration) + "<FixedPage xmlns=\"" + kXpsNamespace +
                             "\" xmlns:x=\"" + kKeyNamespace +
                             "\" Width=\"816\" Height=\"1056\" xml:lang=\"en-US\" "
                             "BleedBox=\"0,0,816,1056\" Name=\"p\">\n"
                             "<Path Data=\"M 0,0 L 1,1\"/>\n</FixedPage>";
  const HandlerRun run = RunHandler(Handler::kToCanvas, markup, &page);
  EXPECT_EQ(run.hr, S_OK);
  EXPECT_EQ(run.output,
            std::string("><Canvas RenderTransform=\"1.000000,0.000000,0.000000,1.000000,"
                        "10.000000,20.000000\" Clip=\"M 0.000000,0.000000 L 816.000000,0.000000 "
                        "L 816.000000,1056.000000 L 0.000000,1056.000000 z\" xmlns:x=\"") +
                kKeyNamespace + "\"><Path Data=\"M 0,0 L 1,1\"/></Canvas");

  // An identity page opens its Canvas with the clip straight away; an empty body closes
  // the Canvas at once.
  TestPage plain({10, 10}, {0, 0, 10, 10});
  // The Canvas is still written with separate start and end tags, since the fragment has to end
  // with an open closing tag whatever the body holds.
  const HandlerRun empty = RunHandler(Handler::kToCanvas, FixedPage("", ""), &plain);
  EXPECT_EQ(empty.hr, S_OK);
  EXPECT_EQ(empty.output,
            "><Canvas Clip=\"M 0.000000,0.000000 L 10.000000,0.000000 L 10.000000,10.000000 L "
            "0.000000,10.000000 z\"></Canvas");
}

constexpr char kCompatibilityNamespace[] =
    "http://schemas.openxmlformats.org/markup-compatibility/2006";

// The Canvas that stands for the page in the sheet of a to-canvas run.
const MarkupElement& SheetCanvas(const HandlerRun& run, MarkupElement* sheet) {
  std::string error;
  const std::string wrapped = WrapAsSheet(run.output);
  // Fatal checks need a function that returns void, so a parse error is only recorded here and the
  // shape is tested by hand below.
  EXPECT_TRUE(xps_test::ParseMarkupTree(wrapped, sheet, &error)) << error << "\n" << wrapped;
  // An empty element that outlives the call. Callers that get it fail their own checks on
  // attributes or children, instead of indexing into an empty list here.
  static const MarkupElement none;
  if (sheet->children.size() != 1 || sheet->children[0].children.size() != 1)
    return none;
  return sheet->children[0].children[0];
}

TEST(PageToCanvasHandlerTest, APrefixedPageKeepsItsPrefixDeclaredOnTheCanvas) {
  TestPage page({816, 1056}, {0, 0, 816, 1056});
  // The last child has the same local name as the resources but binds its prefix to another
  // namespace, so a rename that looked only at the local name would be caught.
  const std::string markup =
      std::string(kDeclaration) + "<p:FixedPage xmlns:p=\"" + kXpsNamespace + "\" xmlns:x=\"" +
      kKeyNamespace +
      "\" Width=\"816\" Height=\"1056\"><p:FixedPage.Resources><p:ResourceDictionary>"
      "<p:SolidColorBrush x:Key=\"Red\" Color=\"#FFFF0000\"/></p:ResourceDictionary>"
      "</p:FixedPage.Resources><p:Path Data=\"M 0,0 L 9,9\" Fill=\"{StaticResource Red}\"/>"
      "<o:FixedPage.Resources xmlns:o=\"urn:example:other\"/></p:FixedPage>";
  const HandlerRun run = RunHandler(Handler::kToCanvas, markup, &page);
  ASSERT_EQ(run.hr, S_OK);
  MarkupElement sheet;
  const MarkupElement& canvas = SheetCanvas(run, &sheet);
  ASSERT_NE(canvas.Attribute("xmlns:p"), nullptr) << run.output;
  EXPECT_EQ(*canvas.Attribute("xmlns:p"), kXpsNamespace);
  ASSERT_EQ(canvas.children.size(), 3u) << run.output;
  // The page's resources become the Canvas's, under the page's prefix; an element of
  // another namespace of that local name is left as it is.
  EXPECT_EQ(canvas.children[0].name, "p:Canvas.Resources");
  EXPECT_EQ(canvas.children[1].name, "p:Path");
  EXPECT_EQ(canvas.children[2].name, "o:FixedPage.Resources");
  EXPECT_EQ(canvas.children[2].namespaceUri, "urn:example:other");
  for (const MarkupElement* element : xps_test::ElementsInOrder(canvas)) {
    // Told apart by address, as the list points into the same tree; the foreign element is the
    // only one allowed outside the XPS namespace.
    if (element != &canvas.children[2]) {
      EXPECT_EQ(element->namespaceUri, kXpsNamespace) << element->name;
    }
  }
}

TEST(PageToCanvasHandlerTest, RefusesAFixedPageOfAnotherNamespaceOrOfNone) {
  TestPage page({816, 1056}, {0, 0, 816, 1056});
  // In turn: a foreign default namespace, a foreign namespace under a prefix, and no namespace at
  // all.
  for (const std::string root : {"<FixedPage xmlns=\"urn:example:other\"",
                                 "<p:FixedPage xmlns:p=\"urn:example:other\"", "<FixedPage"}) {
    SCOPED_TRACE(root);
    // The end tag must match the root's prefix; otherwise the run could fail for broken XML and
    // not for the namespace.
    const std::string end = root.rfind("<p:", 0) == 0 ? "</p:FixedPage>" : "</FixedPage>";
    const HandlerRun run = RunHandler(
        Handler::kToCanvas,
        std::string(kDeclaration) + root + " Width=\"816\" Height=\"1056\"><Path/>" + end, &page);
    EXPECT_EQ(run.hr, E_FAIL);
    EXPECT_EQ(run.output, "");
  }
}

// Ignorable tells a consumer which prefixes it may skip when it does not know them. If it stayed
// behind, content such as v3:Extra would reach the sheet without that permission.
TEST(PageToCanvasHandlerTest, TheRootsMarkupCompatibilityAttributesMoveOntoTheCanvas) {
  TestPage page({816, 1056}, {0, 0, 816, 1056});
  // The compatibility namespace is told by its URI, whatever its prefix; an attribute of
  // that local name in another namespace stays behind with the root's other attributes.
  const std::string root =
      std::string(" xmlns:c=\"") + kCompatibilityNamespace +
      "\" xmlns:v3=\"urn:example:v3\" xmlns:v4=\"urn:example:v4\" "
      "xmlns:n=\"urn:example:not-compatibility\" c:Ignorable=\"v3\" xml:lang=\"en-US\" "
      "c:ProcessContent=\"v3:Box\" n:Ignorable=\"v4\" c:MustUnderstand=\"v4\" Name=\"p\"";
  const HandlerRun run = RunHandler(
      Handler::kToCanvas, FixedPage(root, "<Path v3:Extra=\"1\" Data=\"M 0,0 L 1,1\"/>"), &page);
  ASSERT_EQ(run.hr, S_OK);
  MarkupElement sheet;
  const MarkupElement& canvas = SheetCanvas(run, &sheet);
  std::vector<std::pair<std::string, std::string>> moved;
  for (const auto& attribute : canvas.attributes) {
    if (attribute.first != "RenderTransform" && attribute.first != "Clip")
      moved.push_back(attribute);
  }
  // Left out of this list are xml:lang, Name and n:Ignorable, though the declaration of n itself
  // moves like any other. The order is that of the source.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"xmlns:c", kCompatibilityNamespace},
      {"xmlns:v3", "urn:example:v3"},
      {"xmlns:v4", "urn:example:v4"},
      {"xmlns:n", "urn:example:not-compatibility"},
      {"c:Ignorable", "v3"},
      {"c:ProcessContent", "v3:Box"},
      {"c:MustUnderstand", "v4"},
  };
  EXPECT_EQ(moved, expected) << run.output;
  ASSERT_EQ(canvas.children.size(), 1u);
  EXPECT_EQ(*canvas.children[0].Attribute("v3:Extra"), "1");
}

// A relative reference is resolved against the part that contains it, and the Canvas ends up in
// the sheet's part instead of the page's. Each reference therefore has to be written in its
// resolved form.
TEST(PageToCanvasHandlerTest, RelativeReferencesNameTheSamePartsFromTheSheet) {
  TestPage page({816, 1056}, {0, 0, 816, 1056});
  for (const auto& c : ReferenceCases()) {
    SCOPED_TRACE(c.label);
    const HandlerRun run =
        RunHandler(Handler::kToCanvas, FixedPage("", c.element), &page, kReferencingPage);
    ASSERT_EQ(run.hr, S_OK);
    MarkupElement sheet;
    const MarkupElement* element = FindWithAttribute(SheetCanvas(run, &sheet), c.attribute);
    ASSERT_NE(element, nullptr) << run.output;
    EXPECT_EQ(*element->Attribute(c.attribute), c.resolved);
  }
}

// The fragment goes into a sheet that is already being written, so even the leading bracket must
// be held back until the numbers have been checked.
TEST(PageToCanvasHandlerTest, APageObjectWithNumbersThatAreNotFiniteWritesNothing) {
  TestPage page({816, 1056}, {0, 0, 816, 1056});
  const CXDMatrix broken(std::numeric_limits<double>::quiet_NaN(), 0, 0, 1, 0, 0);
  page.AppendMatrix(&broken);
  const HandlerRun run = RunHandler(Handler::kToCanvas, FixedPage("", "<Path/>"), &page);
  EXPECT_EQ(run.hr, E_INVALIDARG);
  EXPECT_EQ(run.output, "");
}

TEST(PageToCanvasHandlerTest, RefusesMarkupThatIsNotAFixedPage) {
  TestPage page({816, 1056}, {0, 0, 816, 1056});
  // The root here is well-formed but is not a page, so the exact code can be expected.
  const HandlerRun run =
      RunHandler(Handler::kToCanvas, std::string(kDeclaration) + "<Canvas><Path/></Canvas>", &page);
  EXPECT_EQ(run.hr, E_FAIL);
  EXPECT_EQ(run.output, "");
}

TEST(PageToCanvasHandlerTest, NeedsAStreamAndAPage) {
  const auto construct = [](IPrintWriteStream* stream, CXDPage* page) -> HRESULT {
    try {
      CXDComPtr<CXDPageToCanvasHandler> handler;
      // The null part name is accepted: the last call below succeeds with it.
      handler.Attach(new CXDPageToCanvasHandler(stream, page, nullptr));
      return handler->startDocument();
    } catch (const CXDException& e) {
      return e.GetHResult();
    }
  };
  TestPage page({816, 1056}, {0, 0, 816, 1056});
  xps_test::ComRef<xps_test::FakeWriteStream> stream = xps_test::FakeWriteStream::Create();
  // A missing stream has its own code here, different from the E_FAIL of the rewriting handler.
  EXPECT_EQ(construct(nullptr, &page), E_PENDING);
  EXPECT_EQ(construct(stream.get(), nullptr), E_POINTER);
  EXPECT_EQ(construct(stream.get(), &page), S_OK);
  // Starting the document writes nothing; output can begin only once the root element has been
  // seen and accepted.
  EXPECT_EQ(stream->content(), "");
}

}  // namespace
