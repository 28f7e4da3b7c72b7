/*
 * Checks how a source page is written back: its markup is rewritten in the part it came from, a
 * ticket it owns goes into a new ticket part, and then the page part is sent to the consumer. The
 * tests read the results from a fake part and a recording consumer. They also cover failures at
 * each stage of the write, and what a copy of a page takes over from the original.
 */
#include "xps/filter/filters/layout/sheets/source_page.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "tests/filter/filters/layout/support/page_fixture.h"
#include "tests/support/fake_fixed_page.h"
#include "tests/support/markup_tree.h"
#include "tests/support/part_content.h"
#include "tests/support/recording_consumer.h"
#include "tests/support/ticket_xml.h"
#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/exception.h"

using layout_test::FixedPage;
using xps_test::ComRef;
using xps_test::FakeFixedPage;
using xps_test::MarkupElement;
using xps_test::RecordingConsumer;
using xps_test::SentKind;

namespace {

constexpr char16_t kPageUri[] = u"/Documents/1/Pages/1.fpage";

class SourcePageTest : public testing::Test {
 protected:
  // With no argument the part has no ticket at all, which decides whether Write creates a ticket
  // part.
  ComRef<FakeFixedPage> MakePart(const std::string& ticket = {}) {
    return FakeFixedPage::Create(
        kPageUri,
        FixedPage(" xml:lang=\"en-US\"", "<Path Data=\"M 0,0 L 96,96\" Fill=\"#FF0000FF\"/>"),
        ticket);
  }

  ComRef<RecordingConsumer> consumer_ = RecordingConsumer::Create();
};

TEST_F(SourcePageTest, RewritesThePageInItsOwnPartAndSendsIt) {
  ComRef<FakeFixedPage> part = MakePart();
  CXDSourcePage page({793.7, 1122.5}, {9.6, 9.6, 774.4, 1103.2}, part);
  // Scaling keeps the top left corner of the content rectangle in place: 9.6 * 0.5 + 4.8 = 9.6,
  // which is where the 4.8 offsets expected below come from.
  page.Scale(0.5);
  ASSERT_EQ(page.Write(consumer_), S_OK);

  // Sent under its own name, with new markup and no ticket of its own.
  ASSERT_EQ(consumer_->sent().size(), 1u);
  EXPECT_EQ(consumer_->sent()[0].kind, SentKind::FixedPage);
  EXPECT_EQ(consumer_->sent()[0].uri, kPageUri);
  EXPECT_TRUE(part->AllWriteStreamsClosed());
  // Neither a page part nor a ticket part is created, because the page reuses its own part and had
  // no ticket.
  EXPECT_TRUE(consumer_->newParts().empty());
  EXPECT_EQ(part->ticket(), nullptr);
  MarkupElement tree;
  ASSERT_TRUE(xps_test::ParseMarkupTree(part->content(), &tree)) << part->content();
  EXPECT_EQ(*tree.Attribute("Width"), "793.700000");
  EXPECT_EQ(*tree.Attribute("Height"), "1122.500000");
  EXPECT_EQ(*tree.Attribute("ContentBox"), "9.600000,9.600000,774.400000,1103.200000");
  // The original Path is now one level deeper, inside a single element that carries the transform
  // for the whole content.
  ASSERT_EQ(tree.children.size(), 1u);
  EXPECT_EQ(*tree.children[0].Attribute("RenderTransform"),
            "0.500000,0.000000,0.000000,0.500000,4.800000,4.800000");
  ASSERT_EQ(tree.children[0].children.size(), 1u);
  EXPECT_EQ(tree.children[0].children[0].name, "Path");
}

TEST_F(SourcePageTest, AnOwnTicketIsCopiedIntoANewTicketPart) {
  const std::string ticket = xps_test::TicketXml(xps_test::PskFeature("PageOutputColor", "Color"));
  ComRef<FakeFixedPage> part = MakePart(ticket);
  CXDSourcePage page({816, 1056}, {0, 0, 816, 1056}, part);
  ASSERT_EQ(page.Write(consumer_), S_OK);
  // The ticket is the only new part; the page itself still goes out in its own.
  ASSERT_EQ(consumer_->newParts().size(), 1u);
  const std::u16string name = consumer_->newParts()[0].uri;
  EXPECT_EQ(name.rfind(u"ZOLayout_PT_", 0), 0u);
  EXPECT_EQ(name.substr(name.size() - 4), u".xml");
  // The page part must also be pointed at the new ticket, or the copy would be written but not
  // used.
  EXPECT_EQ(xps_test::PartUri(part->ticket()), name);
  const std::string written = consumer_->NewPartContent(name);
  // The root element has to follow the XML declaration directly, with nothing before or between
  // them.
  EXPECT_EQ(written.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?><psf:PrintTicket", 0), 0u)
      << written;
  EXPECT_NE(written.find("PageOutputColor"), std::string::npos);
  EXPECT_EQ(consumer_->sent().size(), 1u);
}

// A page that cannot be written is lost to the job: that is an error, and nothing of
// it is sent.
TEST_F(SourcePageTest, APageThatCannotBeWrittenIsNotSentAndFailsTheWrite) {
  {
    // The Path is never closed, so the markup fails to parse.
    ComRef<FakeFixedPage> part = FakeFixedPage::Create(kPageUri, "<FixedPage><Path></FixedPage>");
    CXDSourcePage page({816, 1056}, {0, 0, 816, 1056}, part);
    EXPECT_TRUE(FAILED(page.Write(consumer_)));
  }
  {
    ComRef<FakeFixedPage> part = MakePart();
    part->FailGetPrintTicket(E_ACCESSDENIED);
    CXDSourcePage page({816, 1056}, {0, 0, 816, 1056}, part);
    // The error of the failing call comes back unchanged, so a caller can tell the causes apart.
    EXPECT_EQ(page.Write(consumer_), E_ACCESSDENIED);
  }
  {
    ComRef<FakeFixedPage> part = MakePart();
    part->FailGetStream(E_UNEXPECTED);
    CXDSourcePage page({816, 1056}, {0, 0, 816, 1056}, part);
    EXPECT_EQ(page.Write(consumer_), E_UNEXPECTED);
  }
  {
    ComRef<FakeFixedPage> part = MakePart();
    CXDSourcePage page({816, 1056}, {0, 0, 816, 1056}, part);
    // Scale reports nothing here; the infinite matrix is refused only when the page is written,
    // since markup cannot hold such a number.
    page.Scale(std::numeric_limits<double>::infinity());
    EXPECT_EQ(page.Write(consumer_), E_INVALIDARG);
  }
  // One check for the four blocks above, which share this consumer.
  EXPECT_TRUE(consumer_->sent().empty());
  {
    ComRef<FakeFixedPage> part = MakePart();
    CXDSourcePage page({816, 1056}, {0, 0, 816, 1056}, part);
    // Nothing has been sent so far, so index 0 is the very next send.
    consumer_->FailSendAt(0, E_ABORT);
    EXPECT_EQ(page.Write(consumer_), E_ABORT);
    EXPECT_EQ(page.Write(nullptr), E_POINTER);
  }
}

// The placement counts as geometry: matrix and clip are copied along with size and content
// rectangle, while ticket flags and extra markup start empty. Poster tiles depend on this to keep
// the page's scale.
TEST_F(SourcePageTest, ACopyTakesTheGeometryAndThePartButNotTheChanges) {
  ComRef<FakeFixedPage> part = MakePart();
  CXDSourcePage original({816, 1056}, {10, 20, 700, 900}, part);
  original.Translate(5, 6);
  original.SetClipRect({30, 40, 50, 60}, 1);
  original.AddTicketFlags(0x40);
  // SysAllocString leaves the string with its caller, so the test frees it itself.
  const BSTR line = SysAllocString(u"<Path/>");
  original.AppendExtraMarkup(line);
  SysFreeString(line);

  CXDSourcePage tile(&original);
  CXDSize size;
  tile.GetSize(&size);
  EXPECT_EQ(size.width, 816);
  CXDRect content;
  tile.GetContentRect(&content);
  EXPECT_EQ(content.y, 20);
  CXDRect clip;
  tile.GetBounds(&clip);
  EXPECT_EQ(clip.x, 30);
  EXPECT_EQ(clip.height, 60);
  CXDMatrix matrix;
  tile.GetMatrix(&matrix);
  CXDMatrix expected(1, 0, 0, 1, 5, 6);
  EXPECT_TRUE(matrix.Equals(&expected));
  IFixedPage* held = nullptr;
  tile.GetFixedPage(&held);
  // Copy and original hold the same part, so writing either one rewrites the content they share.
  EXPECT_EQ(held, part.get());
  // Starts at -1 so that the 0 expected below must come from the getter.
  int flags = -1;
  tile.GetTicketFlags(&flags);
  EXPECT_EQ(flags, 0);
  CXDBstr extra;
  tile.GetExtraMarkup(extra.Put());
  EXPECT_EQ(extra.Length(), 0u);

  EXPECT_THROW(CXDSourcePage(nullptr), CXDException);
}

}  // namespace
