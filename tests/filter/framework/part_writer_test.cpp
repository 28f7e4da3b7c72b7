/*
 * Drives CXDPartWriter against a RecordingConsumer, from which a test reads the bytes of a new
 * part by its name. The writer makes empty pages, pages that repeat only the root element of a
 * source, full copies of a page, and empty print tickets, alone or attached to a page. Bad
 * arguments must be refused before a part is made, which an empty list of new parts shows. Once a
 * part exists, its write stream has to be closed even if filling it fails.
 */
#include "xps/filter/framework/part_writer.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "tests/support/fake_fixed_page.h"
#include "tests/support/fake_part_image.h"
#include "tests/support/part_content.h"
#include "tests/support/recording_consumer.h"
#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/exception.h"

namespace {

using xps_test::ComRef;
using xps_test::FakeFixedPage;
using xps_test::FakePartImage;
using xps_test::RecordingConsumer;

constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
// Compared as bytes, so the order of the namespaces and the separate end tag are part of the
// expectation.
constexpr char kEmptyTicket[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><psf:PrintTicket "
    "xmlns:psf=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" version=\"1\" "
    "xmlns:psk=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords\" "
    "xmlns:zodm=\"urn:xps-print-filters:printschema:device-settings\" "
    "xmlns:zo=\"urn:xps-print-filters:printschema:product\"></psf:PrintTicket>";

// The Canvas and Path are there so that a page made from this one shows whether content was
// carried over.
std::string SourcePage(const char* sizes) {
  return std::string(kDeclaration) +
         "<FixedPage xmlns=\"http://schemas.microsoft.com/xps/2005/06\" xml:lang=\"en-US\" " +
         sizes + "><Canvas><Path Data=\"M 0,0 L 10,10\" Fill=\"#FF000000\"/></Canvas></FixedPage>";
}

// The same root as SourcePage with nothing inside. Callers give the sizes with Height first, the
// order in which pages made from a source have them.
std::string SkeletonOf(const char* sizes) {
  return std::string(kDeclaration) +
         "<FixedPage xmlns=\"http://schemas.microsoft.com/xps/2005/06\" xml:lang=\"en-US\" " +
         sizes + "></FixedPage>";
}

class PartWriterTest : public testing::Test {
 protected:
  // Declared before the writer because members are initialised in this order and the writer takes
  // this pointer. Destruction runs the other way, so the writer goes first.
  ComRef<RecordingConsumer> consumer_ = RecordingConsumer::Create();
  CXDPartWriter writer_{consumer_.get()};
  CXDBstr name_{u"new.fpage"};
  CXDBstr ticket_name_{u"new_PT.xml"};
  ComRef<IFixedPage> page_;

  std::string NewContent(const char16_t* uri) const { return consumer_->NewPartContent(uri); }
};

TEST_F(PartWriterTest, EmptyPageHasSixDecimalSizesAndNoContent) {
  ASSERT_EQ(writer_.CreateEmptyPage(816, 1056, name_.Get(), page_.Put()), S_OK);
  ASSERT_TRUE(page_);
  // Width comes before Height here, unlike in pages made from a source, and 816 is written as
  // 816.000000.
  EXPECT_EQ(NewContent(u"new.fpage"),
            std::string(kDeclaration) +
                "<FixedPage xmlns=\"http://schemas.microsoft.com/xps/2005/06\" xml:lang=\"und\" "
                "Width=\"816.000000\" Height=\"1056.000000\"></FixedPage>");
  EXPECT_TRUE(consumer_->AllWriteStreamsClosed());
  // The new page is only handed back, not sent on to the consumer.
  EXPECT_TRUE(consumer_->sent().empty());
}

TEST_F(PartWriterTest, EmptyPageRefusesBadArgumentsBeforeMakingAPart) {
  CXDBstr empty(u"");
  EXPECT_EQ(writer_.CreateEmptyPage(816, 1056, empty.Get(), page_.Put()), E_INVALIDARG);
  EXPECT_EQ(writer_.CreateEmptyPage(816, 1056, nullptr, page_.Put()), E_INVALIDARG);
  EXPECT_EQ(writer_.CreateEmptyPage(816, 1056, name_.Get(), nullptr), E_POINTER);
  // A size without a usable text must be found out before the consumer is asked for a part, or an
  // unfinished page would be left behind.
  EXPECT_TRUE(FAILED(writer_.CreateEmptyPage(std::numeric_limits<double>::quiet_NaN(), 1056,
                                             name_.Get(), page_.Put())));
  EXPECT_TRUE(consumer_->newParts().empty());
}

TEST_F(PartWriterTest, PrintTicketPartIsAnEmptyTicketByteForByte) {
  ComRef<IPartPrintTicket> ticket;
  ASSERT_EQ(writer_.CreatePrintTicketPart(ticket_name_.Get(), ticket.Put()), S_OK);
  ASSERT_TRUE(ticket);
  EXPECT_EQ(NewContent(u"new_PT.xml"), kEmptyTicket);
  // The ticket handed back must lead to the same bytes as the part recorded under its name.
  EXPECT_EQ(xps_test::PartContent(ticket.get()), kEmptyTicket);
  EXPECT_TRUE(consumer_->AllWriteStreamsClosed());
}

TEST_F(PartWriterTest, PrintTicketPartNeedsAnOutPointer) {
  EXPECT_EQ(writer_.CreatePrintTicketPart(ticket_name_.Get(), nullptr), E_POINTER);
  EXPECT_TRUE(consumer_->newParts().empty());
}

TEST_F(PartWriterTest, ARefusedNameIsReturnedUnchanged) {
  // The consumer's own code has to reach the caller, not a general failure in its place.
  const HRESULT refused = MakeHresult(0x800700B7u);
  consumer_->RefuseName(u"new.fpage", refused);
  EXPECT_EQ(writer_.CreateEmptyPage(816, 1056, name_.Get(), page_.Put()), refused);
  EXPECT_FALSE(page_);
}

// The operation picks the writer call in the loop below. For operation 0 the mode has no effect,
// since CreateSameSizePageLike takes none.
struct ShapeCase {
  const char* name;
  const char* source_sizes;
  int operation;  // 0 same size, 1 oriented, 2 CreatePageLike without applying the mode
  int mode;
  const char* expected_sizes;
};

// The last two rows give the same 816 by 1056 source and the same mode 0. The oriented form turns
// it to 1056 by 816, while CreatePageLike with a final argument of 0 leaves it as it is.
const ShapeCase kShapeCases[] = {
    {"same size keeps a landscape page", "Width=\"1056\" Height=\"816\"", 0, 0,
     "Height=\"816\" Width=\"1056\""},
    {"same size keeps a portrait page", "Width=\"816\" Height=\"1056\"", 0, 0,
     "Height=\"1056\" Width=\"816\""},
    {"oriented portrait turns a landscape page", "Width=\"1056\" Height=\"816\"", 1, 1,
     "Height=\"1056\" Width=\"816\""},
    {"oriented landscape keeps a landscape page", "Width=\"1056\" Height=\"816\"", 1, 0,
     "Height=\"816\" Width=\"1056\""},
    {"oriented landscape turns a portrait page", "Width=\"816\" Height=\"1056\"", 1, 0,
     "Height=\"816\" Width=\"1056\""},
    {"mode not applied keeps the orientation", "Width=\"816\" Height=\"1056\"", 2, 0,
     "Height=\"1056\" Width=\"816\""},
};

TEST_F(PartWriterTest, PagesLikeASourceTakeItsElementAndNothingElse) {
  for (const ShapeCase& c : kShapeCases) {
    SCOPED_TRACE(c.name);
    auto source = FakeFixedPage::Create(u"/Documents/1/Pages/1.fpage", SourcePage(c.source_sizes));
    // Gives the source a resource, so that the empty list checked on the new page means something.
    source->AddResource(FakePartImage::Create(u"/Resources/a.png", "png"));
    // The row's index becomes the last character, like_0 to like_5, so that each page gets a part
    // name of its own. One digit is enough for ten rows.
    CXDBstr name(std::u16string(u"like_").append(1, u'0' + (&c - kShapeCases)).c_str());
    HRESULT hr = E_FAIL;
    if (c.operation == 0)
      hr = writer_.CreateSameSizePageLike(source.get(), name.Get(), page_.Put());
    else if (c.operation == 1)
      hr = writer_.CreateOrientedPageLike(c.mode, source.get(), name.Get(), page_.Put());
    else
      hr = writer_.CreatePageLike(c.mode, source.get(), name.Get(), page_.Put(), 0);
    ASSERT_EQ(hr, S_OK);
    EXPECT_EQ(NewContent(name.Text()), SkeletonOf(c.expected_sizes));
    // Resources are the caller's business.
    ComRef<FakeFixedPage> made(static_cast<FakeFixedPage*>(page_.get()));
    EXPECT_TRUE(made->resources().empty());
  }
  EXPECT_TRUE(consumer_->AllWriteStreamsClosed());
}

TEST_F(PartWriterTest, ASourceThatDoesNotParseFailsAndStillClosesThePart) {
  // The markup breaks off inside the root tag, so the SAX reader itself reports the error.
  auto source = FakeFixedPage::Create(u"/1.fpage", "<FixedPage Width=\"816\"");
  EXPECT_EQ(writer_.CreateSameSizePageLike(source.get(), name_.Get(), page_.Put()),
            SAX_E_MALFORMED);
  // The page is handed out although the call failed, so a caller must go by the HRESULT and not by
  // the pointer.
  EXPECT_TRUE(page_);
  EXPECT_TRUE(consumer_->AllWriteStreamsClosed());
  auto zero = FakeFixedPage::Create(u"/2.fpage", SourcePage("Width=\"0\" Height=\"1056\""));
  CXDBstr other(u"other.fpage");
  // This source is well formed, so the reader has no complaint; the zero Width is what ends the
  // parse, with E_FAIL.
  EXPECT_EQ(writer_.CreateSameSizePageLike(zero.get(), other.Get(), page_.Put()), E_FAIL);
  EXPECT_EQ(NewContent(u"other.fpage").find("FixedPage"), std::string::npos);
  const HRESULT unreadable = MakeHresult(0x8007001Eu);
  zero->FailGetStream(unreadable);
  CXDBstr third(u"third.fpage");
  // A source that cannot be opened gives its own code, not a parse error.
  EXPECT_EQ(writer_.CreateSameSizePageLike(zero.get(), third.Get(), page_.Put()), unreadable);
}

TEST_F(PartWriterTest, APrefixedSourceGivesAPageOfTheSameName) {
  auto source = FakeFixedPage::Create(
      u"/1.fpage",
      "<x:FixedPage xmlns:x=\"http://schemas.microsoft.com/xps/2005/06\" Width=\"816\" "
      "Height=\"1056\"><x:Path/></x:FixedPage>");
  ASSERT_EQ(writer_.CreateSameSizePageLike(source.get(), name_.Get(), page_.Put()), S_OK);
  // The source has no XML declaration, yet the new page starts with one. Prefix and namespace
  // declaration are taken over as they stand.
  EXPECT_EQ(NewContent(name_.Text()),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><x:FixedPage "
            "xmlns:x=\"http://schemas.microsoft.com/xps/2005/06\" Height=\"1056\" "
            "Width=\"816\"></x:FixedPage>");
  EXPECT_TRUE(consumer_->AllWriteStreamsClosed());
}

TEST_F(PartWriterTest, ASourceWhoseRootIsNoFixedPageFails) {
  // A FixedPage of another namespace is no FixedPage; a prefixed XPS one is (above).
  const char* const sources[] = {
      "<Canvas Width=\"816\" Height=\"1056\"/>",
      "<x:FixedPage xmlns:x=\"urn:example:other\" Width=\"816\" Height=\"1056\"/>",
  };
  // Counts the names, so that the second source does not ask for a part name already in use.
  int n = 0;
  for (const char* markup : sources) {
    SCOPED_TRACE(markup);
    auto source = FakeFixedPage::Create(u"/1.fpage", markup);
    CXDBstr name((u"like_" + std::u16string(1, static_cast<char16_t>(u'0' + n++))).c_str());
    // Both sources have good sizes, so only the root's name or namespace can cause the failure.
    EXPECT_EQ(writer_.CreatePageLike(0, source.get(), name.Get(), page_.Put(), 1), E_FAIL);
    EXPECT_EQ(NewContent(name.Text()).find("FixedPage"), std::string::npos);
  }
  EXPECT_TRUE(consumer_->AllWriteStreamsClosed());
}

TEST_F(PartWriterTest, TicketFormsAttachANewEmptyTicket) {
  // The source has a ticket of its own, so a ticket copied from it would differ from the empty one
  // expected below.
  auto source =
      FakeFixedPage::Create(u"/1.fpage", SourcePage("Width=\"816\" Height=\"1056\""), "<old/>");
  const struct {
    const char* name;
    int operation;
  } cases[] = {{"empty", 0}, {"oriented", 1}, {"same size", 2}, {"attach", 3}};
  // The number of the operation also ends both part names, which keeps them distinct within the
  // one consumer.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string suffix(1, static_cast<char16_t>(u'0' + c.operation));
    CXDBstr name((u"page" + suffix).c_str());
    CXDBstr ticketName((u"ticket" + suffix).c_str());
    HRESULT hr = E_FAIL;
    switch (c.operation) {
      case 0:
        hr = writer_.CreateEmptyPageWithTicket(100, 200, name.Get(), page_.Put(), ticketName.Get());
        break;
      case 1:
        hr = writer_.CreateOrientedPageLikeWithTicket(0, source.get(), name.Get(), page_.Put(),
                                                      ticketName.Get());
        break;
      case 2:
        hr = writer_.CreateSameSizePageLikeWithTicket(source.get(), name.Get(), page_.Put(),
                                                      ticketName.Get());
        break;
      default:
        // Takes two steps where the other cases take one call: the page is made first and the
        // ticket attached afterwards, with the same outcome expected.
        hr = writer_.CreateEmptyPage(100, 200, name.Get(), page_.Put());
        ASSERT_EQ(hr, S_OK);
        hr = writer_.AttachNewPrintTicketToPage(page_.get(), ticketName.Get());
    }
    ASSERT_EQ(hr, S_OK);
    ComRef<IPartPrintTicket> ticket;
    ASSERT_EQ(page_->GetPrintTicket(ticket.Put()), S_OK);
    EXPECT_EQ(xps_test::PartUri(ticket.get()), ticketName.Text());
    EXPECT_EQ(xps_test::PartContent(ticket.get()), kEmptyTicket);
  }
  EXPECT_EQ(writer_.AttachNewPrintTicket(ticket_name_.Get(), nullptr), E_POINTER);
}

TEST_F(PartWriterTest, ATicketThatCannotBeMadeFailsTheTicketForm) {
  consumer_->RefuseName(u"new_PT.xml", E_ACCESSDENIED);
  EXPECT_EQ(
      writer_.CreateEmptyPageWithTicket(100, 200, name_.Get(), page_.Put(), ticket_name_.Get()),
      E_ACCESSDENIED);
  // The page is made before its ticket, so a refused ticket name fails the call with the page
  // already handed out. That page has no ticket, as the lookup below shows.
  ASSERT_TRUE(page_);
  ComRef<IPartPrintTicket> ticket;
  EXPECT_EQ(page_->GetPrintTicket(ticket.Put()), HRESULT_FROM_WIN32(ERROR_NOT_FOUND));
}

TEST_F(PartWriterTest, ClonesAPageByteForByteWithItsResourcesButNotItsTicket) {
  // Larger than one copy block, and not a multiple of it.
  std::string markup = SourcePage("Width=\"816\" Height=\"1056\"");
  // The padding goes in just before the end tag, so the longer page is still well formed, and the
  // Canvas after it shows that the tail was copied too.
  markup.insert(markup.size() - std::string("</FixedPage>").size(),
                std::string(200000, ' ') + "<Canvas/>");
  auto source = FakeFixedPage::Create(u"/1.fpage", markup, "<ticket/>");
  source->AddResource(FakePartImage::Create(u"/Resources/a.png", "png"));
  source->AddResource(FakePartImage::Create(u"/Resources/b.png", "png"));
  ASSERT_EQ(writer_.ClonePage(source.get(), name_.Get(), page_.Put()), S_OK);
  EXPECT_EQ(NewContent(u"new.fpage"), markup);
  ComRef<FakeFixedPage> clone(static_cast<FakeFixedPage*>(page_.get()));
  // Checked with ASSERT because the next lines index into the list.
  ASSERT_EQ(clone->resources().size(), 2u);
  EXPECT_EQ(clone->resources()[0].uri, u"/Resources/a.png");
  EXPECT_EQ(clone->resources()[1].uri, u"/Resources/b.png");
  // The source does have a ticket; giving the copy one is left to the caller.
  EXPECT_EQ(clone->ticket(), nullptr);
  EXPECT_TRUE(consumer_->AllWriteStreamsClosed());
}

// A read stream that never raises its end flag: the end shows only as a read of 0 bytes.
class FlaglessStream : public xps_test::FakeComObject<IPrintReadStream> {
 public:
  explicit FlaglessStream(std::string bytes) : bytes_(std::move(bytes)) {}
  // Goes back to the start whatever offset and origin are asked for, which is enough for a reader
  // that begins at the first byte.
  HRESULT Seek(LONGLONG, DWORD, ULONGLONG* position) override {
    position_ = 0;
    if (position != nullptr)
      *position = 0;
    return S_OK;
  }
  // Gives at most 1000 bytes a call however many are requested. A text of 2500 bytes arrives as
  // 1000, 1000 and 500, then as 0 bytes with S_OK and the end flag still FALSE, so a caller has to
  // use the returned count.
  HRESULT ReadBytes(void* buffer, ULONG requested, ULONG* read, BOOL* end) override {
    *end = FALSE;
    // Give up after many reads of nothing, so a looping caller fails instead of hanging.
    if (position_ == bytes_.size() && ++empty_reads_ > 100)
      return E_UNEXPECTED;
    const size_t count = std::min<size_t>({requested, 1000, bytes_.size() - position_});
    std::copy_n(bytes_.data() + position_, count, static_cast<char*>(buffer));
    position_ += count;
    *read = static_cast<ULONG>(count);
    return S_OK;
  }

 private:
  std::string bytes_;
  size_t position_ = 0;
  // Counts only the reads made at the end of the text; the 101st of them fails.
  int empty_reads_ = 0;
};

// Differs from its base only in the stream it gives out; the markup is still kept by the base.
class FlaglessPage : public FakeFixedPage {
 public:
  FlaglessPage(std::u16string uri, std::string markup) : FakeFixedPage(std::move(uri), markup) {}
  // Each call makes a new stream at position 0, and Detach passes its reference to the caller.
  HRESULT GetStream(IPrintReadStream** stream) override {
    *stream = ComRef<IPrintReadStream>::Adopt(new FlaglessStream(content())).Detach();
    return S_OK;
  }
};

TEST_F(PartWriterTest, CloneStopsAtAReadOfNothing) {
  const std::string markup = SourcePage("Width=\"816\" Height=\"1056\"");
  auto source = ComRef<FlaglessPage>::Adopt(new FlaglessPage(u"/1.fpage", markup));
  // The markup is shorter than 1000 bytes, so the first read takes all of it and the second
  // returns nothing. A copy loop that waited for the end flag would run into E_UNEXPECTED instead
  // of S_OK.
  ASSERT_EQ(writer_.ClonePage(source.get(), name_.Get(), page_.Put()), S_OK);
  EXPECT_EQ(NewContent(u"new.fpage"), markup);
}

TEST_F(PartWriterTest, CloneRefusesBadArgumentsAndReportsAFailedRead) {
  auto source = FakeFixedPage::Create(u"/1.fpage", SourcePage("Width=\"816\" Height=\"1056\""));
  EXPECT_EQ(writer_.ClonePage(nullptr, name_.Get(), page_.Put()), E_POINTER);
  CXDBstr empty(u"");
  EXPECT_EQ(writer_.ClonePage(source.get(), empty.Get(), page_.Put()), E_INVALIDARG);
  EXPECT_EQ(writer_.ClonePage(source.get(), name_.Get(), nullptr), E_POINTER);
  EXPECT_TRUE(consumer_->newParts().empty());

  // All arguments are good from here on, so the error can only come from opening the source, and
  // it is returned unchanged.
  source->FailGetStream(E_ACCESSDENIED);
  EXPECT_EQ(writer_.ClonePage(source.get(), name_.Get(), page_.Put()), E_ACCESSDENIED);
}

TEST(PartWriterConstruction, NeedsAConsumer) {
  // A constructor has no HRESULT to return, so a missing consumer is reported by an exception that
  // carries the code.
  HRESULT thrown = S_OK;
  try {
    CXDPartWriter writer(nullptr);
  } catch (const CXDException& e) {
    thrown = e.GetHResult();
  }
  EXPECT_EQ(thrown, E_POINTER);
}

}  // namespace
