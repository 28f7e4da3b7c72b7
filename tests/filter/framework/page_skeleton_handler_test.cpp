/*
 * Runs page markup through CXDPageSkeletonHandler with the MSXML SAX reader and compares the bytes
 * that reach the page stream. The handler copies the root FixedPage tag without its content and
 * writes Height and Width last, exchanged or not according to the mode. Skeleton does the parse
 * and hands back both its result and the output, while Page and Expected build the markup on
 * either side. Failing cases also check that no FixedPage tag was written.
 */
#include "xps/filter/framework/page_skeleton_handler.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/fake_read_stream.h"
#include "tests/support/fake_write_stream.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/sequential_stream.h"
#include "xps/filter/framework/variant.h"
#include "xps/platform/com/create_instance.h"

namespace {

using xps_test::ComRef;
using xps_test::FakeReadStream;
using xps_test::FakeWriteStream;

constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
constexpr char kXmlns[] = "xmlns=\"http://schemas.microsoft.com/xps/2005/06\"";

// Parses markup through a skeleton handler of the given mode; the result of the parse,
// and what reached the page stream.
HRESULT Skeleton(const std::string& markup, int mode, std::string* output) {
  auto stream = FakeWriteStream::Create();
  CXDComPtr<CXDPageSkeletonHandler> handler;
  handler.Attach(new CXDPageSkeletonHandler(stream.get(), mode));
  CXDComPtr<ISAXXMLReader> reader;
  // A failure up to the parse returns without touching the output string. A failed parse still
  // fills it, which lets a test inspect what was written before the error.
  RETURN_IF_FAILED(CoCreateInstance(CLSID_SAXXMLReader60, nullptr, CLSCTX_ALL, IID_ISAXXMLReader,
                                    reader.PutVoid()));
  RETURN_IF_FAILED(reader->putContentHandler(handler));
  auto source = FakeReadStream::Create(markup);
  CXDComPtr<ISequentialStream> input;
  RETURN_IF_FAILED(CXDSequentialStream::Create(source.get(), input.Put()));
  CXDVariant value(input.Get());
  // The result is kept aside so that the reader can be released before the collected output is
  // read.
  const HRESULT hr = reader->parse(value.Get());
  reader.Reset();
  *output = stream->content();
  return hr;
}

std::string Page(const std::string& attributes, const std::string& content = "") {
  return std::string(kDeclaration) + "<FixedPage " + kXmlns + " xml:lang=\"en-US\" " + attributes +
         ">" + content + "</FixedPage>";
}

// Pass attributes empty or with a leading space of their own, since only the space before sizes is
// added here. Page, in contrast, puts a space before its attributes itself.
std::string Expected(const std::string& attributes, const std::string& sizes) {
  return std::string(kDeclaration) + "<FixedPage " + kXmlns + " xml:lang=\"en-US\"" + attributes +
         " " + sizes + "></FixedPage>";
}

struct OrientationCase {
  const char* source_sizes;
  int mode;
  const char* expected_sizes;
};

// Width and Height come last, Height first; modes 0 and 1 exchange them to make the page
// landscape or portrait; any other mode keeps them.
const OrientationCase kOrientationCases[] = {
    {"Width=\"816\" Height=\"1056\"", 0, "Height=\"816\" Width=\"1056\""},
    {"Width=\"816\" Height=\"1056\"", 1, "Height=\"1056\" Width=\"816\""},
    {"Width=\"816\" Height=\"1056\"", 2, "Height=\"1056\" Width=\"816\""},
    {"Width=\"816\" Height=\"1056\"", -1, "Height=\"1056\" Width=\"816\""},
    {"Width=\"1056\" Height=\"816\"", 0, "Height=\"816\" Width=\"1056\""},
    {"Width=\"1056\" Height=\"816\"", 1, "Height=\"1056\" Width=\"816\""},
    {"Width=\"1056\" Height=\"816\"", 7, "Height=\"816\" Width=\"1056\""},
    {"Height=\"1056.50\" Width=\"816.0\"", 0, "Height=\"816.0\" Width=\"1056.50\""},
    {"Width=\"500\" Height=\"500\"", 0, "Height=\"500\" Width=\"500\""},
    {"Width=\" 8.16e2\" Height=\"1056\"", 0, "Height=\" 8.16e2\" Width=\"1056\""},
};

TEST(PageSkeletonHandlerTest, OrientationModesAndSizeAttributes) {
  for (const OrientationCase& c : kOrientationCases) {
    SCOPED_TRACE(std::string(c.source_sizes) + " mode " + std::to_string(c.mode));
    std::string output;
    ASSERT_EQ(Skeleton(Page(c.source_sizes), c.mode, &output), S_OK);
    EXPECT_EQ(output, Expected("", c.expected_sizes));
  }
}

TEST(PageSkeletonHandlerTest, KeepsTheOtherAttributesInOrderAndDropsTheContent) {
  // A property element, nested elements, plain text and a processing instruction all follow the
  // root tag, and none of them may show in the output.
  const std::string content =
      "<FixedPage.Resources><ResourceDictionary/></FixedPage.Resources>"
      "<Canvas RenderTransform=\"1,0,0,1,0,0\"><Path Data=\"M 0,0 L 1,1\"/>"
      "<Glyphs UnicodeString=\"text\"/></Canvas>text<?pi data?>";
  std::string output;
  // The sizes stand between the other attributes here, so the result shows them moved to the end
  // while ContentBox, BleedBox and Name keep their order.
  ASSERT_EQ(Skeleton(Page("Width=\"816\" ContentBox=\"0,0,816,1056\" Height=\"1056\" "
                          "BleedBox=\"0,0,816,1056\" Name=\"first\"",
                          content),
                     2, &output),
            S_OK);
  EXPECT_EQ(output,
            Expected(" ContentBox=\"0,0,816,1056\" BleedBox=\"0,0,816,1056\" Name=\"first\"",
                     "Height=\"1056\" Width=\"816\""));
}

TEST(PageSkeletonHandlerTest, EscapesEveryValueTheSizesIncluded) {
  std::string output;
  // A Width whose text starts with a number but carries markup must not reach the new
  // page as markup.
  ASSERT_EQ(Skeleton(Page("Name=\"a&amp;b&lt;&quot;&apos;\" Width=\"816&quot;&gt;&lt;Path/&gt;\" "
                          "Height=\"1056&apos;\""),
                     1, &output),
            S_OK);
  // The SAX reader delivers attribute values with their entities already decoded, so the handler
  // has to escape them again. The text after 816 does not make the Width unusable.
  EXPECT_EQ(output, Expected(" Name=\"a&amp;b&lt;&quot;&apos;\"",
                             "Height=\"1056&apos;\" Width=\"816&quot;&gt;&lt;Path/&gt;\""));
}

TEST(PageSkeletonHandlerTest, AMissingSizeIsWrittenEmpty) {
  std::string output;
  // An absent size is accepted, unlike a Height present with empty text, which fails the parse in
  // the next test.
  ASSERT_EQ(Skeleton(Page("Width=\"816\""), 2, &output), S_OK);
  EXPECT_EQ(output, Expected("", "Height=\"\" Width=\"816\""));
  // A missing Width counts as 0 when the sizes are compared, so mode 0 exchanges them.
  ASSERT_EQ(Skeleton(Page("Height=\"1056\""), 0, &output), S_OK);
  EXPECT_EQ(output, Expected("", "Height=\"\" Width=\"1056\""));
}

TEST(PageSkeletonHandlerTest, UnusableSizesFailTheParseAndWriteNoTag) {
  // Each pair has one unusable size: zero, not a number, empty, or beyond the range of a double,
  // as 1e999 is. Either attribute can be the bad one.
  const char* const sizes[] = {
      "Width=\"0\" Height=\"1056\"",     "Width=\"816\" Height=\"0.0\"",
      "Width=\"wide\" Height=\"1056\"",  "Width=\"816\" Height=\"\"",
      "Width=\"1e999\" Height=\"1056\"", "Width=\"816\" Height=\"-1e999\"",
      "Width=\"nan\" Height=\"1056\"",
  };
  for (const char* size : sizes) {
    SCOPED_TRACE(size);
    std::string output;
    EXPECT_EQ(Skeleton(Page(size), 0, &output), E_FAIL);
    // Only the tag is ruled out, so an XML declaration written before the root was judged does not
    // fail the test.
    EXPECT_EQ(output.find("FixedPage"), std::string::npos);
  }
}

TEST(PageSkeletonHandlerTest, ARootOtherThanAnXpsFixedPageFails) {
  // The root must match by namespace and by its whole, case-sensitive local name, so fixedpage and
  // FixedPagex fail. In the first entry the FixedPage sits inside a Canvas, which shows that the
  // handler does not look further for one.
  const char* const pages[] = {
      "<Canvas xmlns=\"http://schemas.microsoft.com/xps/2005/06\"><FixedPage Width=\"816\" "
      "Height=\"1056\"/></Canvas>",
      // A FixedPage of another namespace, or of none, is not the XPS element.
      "<FixedPage xmlns=\"urn:example:other\" Width=\"816\" Height=\"1056\"/>",
      "<p:FixedPage xmlns:p=\"urn:example:other\" Width=\"816\" Height=\"1056\"/>",
      "<FixedPage Width=\"816\" Height=\"1056\"/>",
      "<fixedpage xmlns=\"http://schemas.microsoft.com/xps/2005/06\" Width=\"816\" "
      "Height=\"1056\"/>",
      "<FixedPagex xmlns=\"http://schemas.microsoft.com/xps/2005/06\" Width=\"816\" "
      "Height=\"1056\"/>",
  };
  for (const char* page : pages) {
    SCOPED_TRACE(page);
    std::string output;
    EXPECT_EQ(Skeleton(page, 0, &output), E_FAIL);
    EXPECT_EQ(output.find("FixedPage"), std::string::npos) << output;
  }
}

TEST(PageSkeletonHandlerTest, APrefixedFixedPageKeepsItsPrefixAndDeclaration) {
  std::string output;
  ASSERT_EQ(Skeleton(std::string(kDeclaration) +
                         "<x:FixedPage xmlns:x=\"http://schemas.microsoft.com/xps/2005/06\" "
                         "Width=\"816\" Height=\"1056\"><x:Path Data=\"M 0,0 L 1,1\"/>"
                         "</x:FixedPage>",
                     0, &output),
            S_OK);
  // The end tag must carry the same prefix as the start tag, or the page would not be well formed.
  EXPECT_EQ(output, std::string(kDeclaration) +
                        "<x:FixedPage xmlns:x=\"http://schemas.microsoft.com/xps/2005/06\" "
                        "Height=\"816\" Width=\"1056\"></x:FixedPage>");
}

TEST(PageSkeletonHandlerTest, OnlyTheRootIsCopied) {
  std::string output;
  // The inner FixedPage inherits the XPS namespace, so only its depth tells it from the root. Its
  // sizes 1 and 2 must not replace 816 and 1056.
  ASSERT_EQ(Skeleton(Page("Width=\"816\" Height=\"1056\"",
                          "<Canvas><FixedPage Width=\"1\" Height=\"2\"/></Canvas>"),
                     2, &output),
            S_OK);
  EXPECT_EQ(output, Expected("", "Height=\"1056\" Width=\"816\""));
}

TEST(PageSkeletonHandlerTest, NeedsAPageStream) {
  // Starting from S_OK makes a constructor that does not throw fail the comparison below.
  HRESULT thrown = S_OK;
  try {
    CXDComPtr<CXDPageSkeletonHandler> handler;
    handler.Attach(new CXDPageSkeletonHandler(nullptr, 0));
  } catch (const CXDException& e) {
    thrown = e.GetHResult();
  }
  EXPECT_EQ(thrown, E_POINTER);
}

}  // namespace
