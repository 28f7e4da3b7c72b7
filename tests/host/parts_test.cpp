/*
 * Checks the parts of a package as a filter sees them through their COM interfaces, and as the
 * host sees them through IHostPart. Each fixture writes a test package to a scratch folder and
 * opens it with a PackageReader, from which a PartFactory makes the parts. The tests rest on one
 * rule: a read stream keeps the content it was opened on, while a write stream replaces the part's
 * content at Close. A second fixture repeats the main cases with content above the spill
 * threshold, which is held in temporary files.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "tests/host/package_fixture.h"
#include "xps/host/host_limits.h"
#include "xps/host/host_part.h"
#include "xps/host/part_factory.h"
#include "xps/host/text.h"
#include "xps/platform/com/stream.h"

namespace {

// The answer expected for an absent ticket, resource or thumbnail, and for deleting a resource
// that is already gone.
constexpr HRESULT kNotFound = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);

// Everything left in the stream, read a block at a time.
std::string ReadRest(IPrintReadStream* stream, size_t block) {
  std::string bytes;
  std::vector<char> buffer(block);
  for (BOOL end = FALSE; !end;) {
    ULONG read = 0;
    EXPECT_EQ(stream->ReadBytes(buffer.data(), static_cast<ULONG>(block), &read, &end), S_OK);
    bytes.append(buffer.data(), read);
    // Ends the loop when a read fails or gives nothing without setting end; EXPECT_EQ records a
    // failure but does not stop the loop.
    if (read == 0)
      break;
  }
  return bytes;
}

// The whole content, by default in small blocks, so reads end inside and at the edge
// of the content.
std::string ReadAll(IPartBase* part, size_t block = 7) {
  ComRef<IPrintReadStream> stream;
  EXPECT_EQ(part->GetStream(stream.Receive()), S_OK);
  // If no stream came back, the empty string makes the caller's comparison fail without a call
  // through a null pointer.
  return stream ? ReadRest(stream.get(), block) : std::string();
}

void Write(IPrintWriteStream* stream, const std::string& bytes) {
  ULONG written = 0;
  EXPECT_EQ(stream->WriteBytes(bytes.data(), static_cast<ULONG>(bytes.size()), &written), S_OK);
  EXPECT_EQ(written, bytes.size());
}

// Makes a part that is not in the package and returns it with the stream that takes its content.
// The interface asked for follows from T, so T has to be the one that belongs to kind.
template <class T>
ComRef<T> NewPart(PartKind kind, const std::string& name, ComRef<IPrintWriteStream>* stream) {
  ComRef<T> part;
  EXPECT_EQ(PartFactory::NewPart(kind, name, IidOf<T>(), part.ReceiveVoid(), stream->Receive()),
            S_OK);
  return part;
}

// The package has two pages, and only the first gets a ticket, so Page(0) and Page(1) cover a
// ticket that is present and one that is absent.
class PartsTest : public testing::Test {
 protected:
  void SetUp() override {
    TestPackage package = TestPackage::Standard(2);
    package.Set("t.xml", TicketMarkup("page")).AddTicket("Documents/1/Pages/1.fpage", "t.xml");
    reader_ = std::make_shared<PackageReader>(package.Write(folder_.Path("in.xps")));
    factory_ = std::make_unique<PartFactory>(reader_, nullptr);
  }
  // The index counts from 0 within the first document, whose page list holds the numbers the
  // reader knows its pages by. An index past the end throws from at().
  ComRef<IFixedPage> Page(int index) {
    const PackageDocument document = reader_->ReadDocument(0);
    PackagePage page = reader_->ReadPage(reader_->Page(document.pages.at(index)));
    PartContent::BytesRef markup = reader_->ReadPageMarkup(page);
    return factory_->Page(page, markup);
  }
  ScratchFolder folder_;
  std::shared_ptr<PackageReader> reader_;
  std::unique_ptr<PartFactory> factory_;
};

TEST_F(PartsTest, EveryStreamStartsAtTheBeginning) {
  ComRef<IFixedPage> page = Page(0);
  const std::string first = ReadAll(page.get());
  EXPECT_EQ(first, TestPackage::PageMarkup(1));
  EXPECT_EQ(ReadAll(page.get()), first);

  ComRef<IPrintReadStream> stream;
  ASSERT_EQ(page->GetStream(stream.Receive()), S_OK);
  ULONGLONG position = 0;
  // Four bytes before the end of "</FixedPage>" leaves "age>", which the next successful read must
  // return.
  EXPECT_EQ(stream->Seek(-4, STREAM_SEEK_END, &position), S_OK);
  EXPECT_EQ(position, first.size() - 4);
  // A seek to before the start is refused and leaves the position alone; the read below still
  // begins at the last four bytes.
  EXPECT_EQ(stream->Seek(-1, STREAM_SEEK_SET, &position), STG_E_INVALIDFUNCTION);
  // Larger than the four bytes left, so one read reaches the end and has to report it.
  char tail[8];
  ULONG read = 0;
  BOOL end = FALSE;
  EXPECT_EQ(stream->ReadBytes(tail, sizeof tail, &read, &end), S_OK);
  EXPECT_EQ(std::string(tail, read), "age>");
  EXPECT_TRUE(end);
  // Reading again at the end is no error: it succeeds with a count of zero.
  EXPECT_EQ(stream->ReadBytes(tail, sizeof tail, &read, &end), S_OK);
  EXPECT_EQ(read, 0u);
}

TEST_F(PartsTest, AWriteStreamReplacesTheContentOnCloseOnly) {
  ComRef<IFixedPage> page = Page(0);
  const std::string old = TestPackage::PageMarkup(1);
  // Opened before the rewrite, to show later that replacing the content does not touch a stream
  // already in use.
  ComRef<IPrintReadStream> before;
  ASSERT_EQ(page->GetStream(before.Receive()), S_OK);

  ComRef<IPrintWriteStream> writer;
  ASSERT_EQ(page->GetWriteStream(writer.Receive()), S_OK);
  Write(writer.get(), "<FixedPage/>");
  EXPECT_EQ(ReadAll(page.get()), old);  // not closed yet
  writer->Close();
  EXPECT_EQ(ReadAll(page.get()), "<FixedPage/>");
  ULONG written = 0;
  EXPECT_TRUE(FAILED(writer->WriteBytes("x", 1, &written)));

  // The stream opened before reads the old bytes to the end.
  EXPECT_EQ(ReadRest(before.get(), 64), old);

  // A write stream dropped without Close changes nothing.
  ComRef<IPrintWriteStream> dropped;
  ASSERT_EQ(page->GetWriteStream(dropped.Receive()), S_OK);
  Write(dropped.get(), "lost");
  // Lets go of the test's reference without Close, so the bytes written must be discarded.
  dropped.Reset();
  EXPECT_EQ(ReadAll(page.get()), "<FixedPage/>");
}

TEST_F(PartsTest, TicketsAreFoundOrAnsweredAsNotFound) {
  ComRef<IFixedPage> withTicket = Page(0);
  ComRef<IPartPrintTicket> ticket;
  ASSERT_EQ(withTicket->GetPrintTicket(ticket.Receive()), S_OK);
  EXPECT_EQ(ReadAll(ticket.get()), TicketMarkup("page"));

  ComRef<IFixedPage> without = Page(1);
  ComRef<IPartPrintTicket> none;
  EXPECT_EQ(without->GetPrintTicket(none.Receive()), kNotFound);
  EXPECT_FALSE(none);
  // A page accepts a ticket that came from another page, and null takes the ticket away again,
  // after which the answer is the same as if there had never been one.
  EXPECT_EQ(without->SetPrintTicket(ticket.get()), S_OK);
  EXPECT_EQ(without->GetPrintTicket(none.Receive()), S_OK);
  EXPECT_EQ(without->SetPrintTicket(nullptr), S_OK);
  EXPECT_EQ(without->GetPrintTicket(none.Receive()), kNotFound);

  ComRef<IFixedDocumentSequence> sequence = factory_->Sequence(std::nullopt);
  EXPECT_EQ(sequence->GetPrintTicket(none.Receive()), kNotFound);
}

TEST_F(PartsTest, EachPartAnswersForItsOwnKindOnly) {
  ComRef<IPrintWriteStream> stream;
  struct Case {
    const char* kind;
    ComRef<IUnknown> part;
    const IID* own;
  };
  // Share has to take a reference of its own here: the ComRefs returned by Page, Document,
  // Sequence and NewPart are temporaries that end with this statement, while the cases are used
  // after it.
  const std::vector<Case> cases = {
      {"page", ComRef<IUnknown>::Share(Page(0).get()), &IID_IFixedPage},
      {"document", ComRef<IUnknown>::Share(factory_->Document(reader_->ReadDocument(0)).get()),
       &IID_IFixedDocument},
      {"sequence", ComRef<IUnknown>::Share(factory_->Sequence(std::nullopt).get()),
       &IID_IFixedDocumentSequence},
      {"ticket",
       ComRef<IUnknown>::Share(
           NewPart<IPartPrintTicket>(PartKind::kPrintTicket, "/t.xml", &stream).get()),
       &IID_IPartPrintTicket},
      {"font",
       ComRef<IUnknown>::Share(NewPart<IPartFont>(PartKind::kFont, "/f.ttf", &stream).get()),
       &IID_IPartFont},
      {"image",
       ComRef<IUnknown>::Share(NewPart<IPartImage>(PartKind::kImage, "/i.png", &stream).get()),
       &IID_IPartImage},
      {"profile",
       ComRef<IUnknown>::Share(
           NewPart<IPartColorProfile>(PartKind::kColorProfile, "/p.icc", &stream).get()),
       &IID_IPartColorProfile},
      {"dictionary",
       ComRef<IUnknown>::Share(
           NewPart<IPartResourceDictionary>(PartKind::kResourceDictionary, "/d.dict", &stream)
               .get()),
       &IID_IPartResourceDictionary},
      {"thumbnail",
       ComRef<IUnknown>::Share(
           NewPart<IPartThumbnail>(PartKind::kThumbnail, "/t.png", &stream).get()),
       &IID_IPartThumbnail},
  };
  // Includes IID_IXpsDocument, which none of the cases owns, so each of them must refuse it.
  const IID* kinds[] = {&IID_IFixedPage,
                        &IID_IFixedDocument,
                        &IID_IFixedDocumentSequence,
                        &IID_IPartPrintTicket,
                        &IID_IPartFont,
                        &IID_IPartImage,
                        &IID_IPartColorProfile,
                        &IID_IPartResourceDictionary,
                        &IID_IPartThumbnail,
                        &IID_IXpsDocument};
  for (const Case& c : cases) {
    ASSERT_TRUE(c.part) << c.kind;
    for (const IID* kind : kinds) {
      ComRef<IUnknown> answer;
      const HRESULT result = c.part->QueryInterface(*kind, answer.ReceiveVoid());
      // This compares addresses, not GUID values. It works because both lists point at the same
      // IID objects; a copy of an IID in either list would break it.
      EXPECT_EQ(SUCCEEDED(result), kind == c.own) << c.kind;
    }
    // The shared base interface is checked apart from kinds, since each of these parts must answer
    // for it besides its own.
    ComRef<IUnknown> base;
    EXPECT_EQ(c.part->QueryInterface(IID_IPartBase, base.ReceiveVoid()), S_OK) << c.kind;
  }
}

TEST_F(PartsTest, ResourcesAreFoundReplacedAndDeletedByName) {
  ComRef<IFixedPage> page = Page(0);
  ComRef<IUnknown> font;
  EXPECT_EQ(page->GetPagePart(u"/Resources/font.ttf", font.Receive()), S_OK);
  // Relative to the page's folder /Documents/1/Pages/, the three ".." steps reach the root. The
  // result, /resources/FONT.ttf, differs from the stored name in case only, so it finds the same
  // font.
  EXPECT_EQ(page->GetPagePart(u"../../../resources/FONT.ttf", font.Receive()), S_OK);
  EXPECT_EQ(page->GetPagePart(u"/Resources/none.ttf", font.Receive()), kNotFound);

  ComRef<IPrintWriteStream> stream;
  ComRef<IPartImage> image = NewPart<IPartImage>(PartKind::kImage, "/Resources/new.png", &stream);
  Write(stream.get(), "png bytes");
  stream->Close();
  EXPECT_EQ(page->SetPagePart(image.get()), S_OK);
  // A page is no resource of a page.
  EXPECT_EQ(page->SetPagePart(Page(1).get()), E_INVALIDARG);

  ComRef<IXpsPartIterator> walk;
  ASSERT_EQ(page->GetXpsPartIterator(walk.Receive()), S_OK);
  std::vector<std::string> names;
  for (walk->Reset(); !walk->IsDone(); walk->Next()) {
    BSTR uri = nullptr;
    ComRef<IUnknown> part;
    ASSERT_EQ(walk->Current(&uri, part.Receive()), S_OK);
    // Current hands over a string the caller must free, so it is copied to UTF-8 first.
    names.push_back(text::ToUtf8(uri));
    SysFreeString(uri);
  }
  // The page that was refused as a resource has left no entry behind.
  EXPECT_EQ(names, (std::vector<std::string>{"/Resources/font.ttf", "/Resources/new.png"}));

  EXPECT_EQ(page->DeleteResource(u"/Resources/font.ttf"), S_OK);
  EXPECT_EQ(page->DeleteResource(u"/Resources/font.ttf"), kNotFound);
  // The walk began before the deletion and still sees both.
  walk->Reset();
  int count = 0;
  for (; !walk->IsDone(); walk->Next())
    ++count;
  EXPECT_EQ(count, 2);
}

TEST_F(PartsTest, PagesShareTheContentOfOneResource) {
  ComRef<IFixedPage> first = Page(0);
  ComRef<IFixedPage> second = Page(1);
  ComRef<IUnknown> a, b;
  ASSERT_EQ(first->GetPagePart(u"/Resources/font.ttf", a.Receive()), S_OK);
  ASSERT_EQ(second->GetPagePart(u"/Resources/font.ttf", b.Receive()), S_OK);
  ComRef<IPartFont> font = a.Query<IPartFont>();
  BSTR type = nullptr;
  // Starts from a value other than the expected one, so Font_Normal can only come from the call.
  EXpsFontOptions options = Font_Obfusticate;
  ASSERT_EQ(font->GetFontProperties(&type, &options), S_OK);
  EXPECT_EQ(text::ToUtf8(type), "application/vnd.ms-opentype");
  EXPECT_EQ(options, Font_Normal);
  SysFreeString(type);
  EXPECT_EQ(ReadAll(font.get()), TestPackage::kFontBytes);
  // A part stays valid after the page that held it is gone.
  first.Reset();
  EXPECT_EQ(ReadAll(b.Query<IPartBase>().get()), TestPackage::kFontBytes);
}

std::string UriOf(IPartBase* part) {
  BSTR uri = nullptr;
  EXPECT_EQ(part->GetUri(&uri), S_OK);
  // The conversion copies the text, which is no longer readable once SysFreeString has run.
  const std::string name = text::ToUtf8(uri);
  SysFreeString(uri);
  return name;
}

// The package serves its thumbnail; a filter may put another in its place or take it
// away.
TEST_F(PartsTest, ThePackageServesItsThumbnail) {
  ComRef<IPartThumbnail> thumbnail;
  // The fixture's standard package has no thumbnail, and the output pointer must stay empty.
  EXPECT_EQ(factory_->Package()->GetThumbnail(thumbnail.Receive()), kNotFound);
  EXPECT_FALSE(thumbnail);

  TestPackage package = TestPackage::Standard(1);
  package.AddKeptParts();
  // A factory of its own for this package, which does have a thumbnail; factory_ goes on serving
  // the fixture's.
  PartFactory factory(std::make_shared<PackageReader>(package.Write(folder_.Path("kept.xps"))),
                      nullptr);
  ComRef<IXpsDocument> document = factory.Package();
  ASSERT_EQ(document->GetThumbnail(thumbnail.Receive()), S_OK);
  EXPECT_EQ(UriOf(thumbnail.get()), "/Metadata/thumbnail.png");
  EXPECT_EQ(ReadAll(thumbnail.get()), "content of Metadata/thumbnail.png");

  ComRef<IPrintWriteStream> stream;
  ComRef<IPartThumbnail> other =
      NewPart<IPartThumbnail>(PartKind::kThumbnail, "/Metadata/other.jpg", &stream);
  EXPECT_EQ(document->SetThumbnail(other.get()), S_OK);
  ASSERT_EQ(document->GetThumbnail(thumbnail.Receive()), S_OK);
  // The very object that was set comes back, not another part with the same content.
  EXPECT_EQ(thumbnail.get(), other.get());
  EXPECT_EQ(document->SetThumbnail(nullptr), S_OK);
  // Null removes the thumbnail for good: the document does not fall back to the one in the
  // package.
  EXPECT_EQ(document->GetThumbnail(thumbnail.Receive()), kNotFound);
}

// What travels with a page (its thumbnail, story fragments, link targets) goes with
// it until a filter takes a write stream for it; a restricted font says so.
TEST_F(PartsTest, WhatTravelsWithAPageStaysUntilItCanBeRewritten) {
  TestPackage package = TestPackage::Standard(2);
  package.AddKeptParts();
  reader_ = std::make_shared<PackageReader>(package.Write(folder_.Path("kept.xps")));
  // Both are replaced together, because a factory serves parts from the reader it was given, and
  // the old one would still answer from the package without these parts.
  factory_ = std::make_unique<PartFactory>(reader_, nullptr);
  const PackageDocument document = reader_->ReadDocument(0);
  PackagePage first = reader_->ReadPage(reader_->Page(document.pages.at(0)));
  // The list entries lie in the document, not in the page, and come in page order, so the first
  // one read belongs to page 0. It must be in first.entry before the factory makes the page.
  NameList::Reader entries(document.entries);
  ASSERT_TRUE(entries.Next(&first.entry));
  ComRef<IFixedPage> page = factory_->Page(first, reader_->ReadPageMarkup(first));
  ComRef<IHostPart> host = page.Query<IHostPart>();
  std::vector<std::string> attached;
  for (const HostAttachment& attachment : host->Attachments())
    attached.push_back(UriOf(attachment.part.Query<IPartBase>().get()));
  EXPECT_EQ(attached, (std::vector<std::string>{"/Documents/1/Metadata/Page1.png",
                                                "/Documents/1/Structure/Fragments/1.frag"}));
  // The entry is the text that follows the Source attribute of PageContent. It names no page
  // itself and can be put after whatever name the page is written under.
  EXPECT_EQ(host->ListEntry(),
            " Width=\"816\" Height=\"1056\"><PageContent.LinkTargets><LinkTarget Name=\"Top\"/>"
            "<LinkTarget Name=\"A&amp;B\"/></PageContent.LinkTargets></PageContent>");

  // The mark depends on the page's relationship to the font, so two fonts reached through one page
  // can differ.
  for (const auto& [uri, restricted] : {std::make_pair(u"/Resources/restricted.odttf", true),
                                        std::make_pair(u"/Resources/font.ttf", false)}) {
    ComRef<IUnknown> font;
    ASSERT_EQ(page->GetPagePart(uri, font.Receive()), S_OK);
    EXPECT_EQ(font.Query<IHostPart>()->MarksOfFont().restrictedByPage, restricted);
  }

  ComRef<IPrintWriteStream> stream;
  // Taking the stream is enough: the attachments and the entry are gone before a byte is written
  // or Close is called.
  ASSERT_EQ(page->GetWriteStream(stream.Receive()), S_OK);
  EXPECT_TRUE(host->Attachments().empty());
  EXPECT_EQ(host->ListEntry(), "");
}

TEST_F(PartsTest, PartsCanBeUsedFromManyThreads) {
  ComRef<IFixedPage> page = Page(0);
  // Threads count their failures here, and the test judges the total after they have been joined.
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i) {
        // Paired with Release at the end of the round. Four threads changing one reference count
        // would lose updates if it were not atomic, and the page could go while others use it.
        page->AddRef();
        ComRef<IPartPrintTicket> ticket;
        if (FAILED(page->GetPrintTicket(ticket.Receive())))
          ++failures;
        if (ReadAll(ticket.get()).empty())
          ++failures;
        ComRef<IXpsPartIterator> walk;
        if (FAILED(page->GetXpsPartIterator(walk.Receive())))
          ++failures;
        page->Release();
      }
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(failures.load(), 0);
}

// Content beyond what memory holds: a page's markup and a resource from the package,
// and what a filter writes, each in an unlinked temporary file. Parts behave as ever.
class LargePartsTest : public testing::Test {
 protected:
  // Above the threshold, so that the page and the font built from it both have to leave memory.
  static constexpr size_t kLarge = host_limits::kSpillThresholdBytes + 123457;
  static std::string LargePage() {
    std::string markup = "<FixedPage xmlns=\"http://schemas.microsoft.com/xps/2005/06\">";
    // The running number makes each path different, so a block that is lost, repeated or out of
    // place changes the text. The loop goes by size; the closing tag then adds a little more.
    for (size_t i = 0; markup.size() < kLarge; ++i)
      markup += "<Path Data=\"M 0," + std::to_string(i) + " L 1,1\"/>";
    return markup + "</FixedPage>";
  }
  static std::string LargeFont() {
    std::string bytes(kLarge, '\0');
    // i * 13 alone repeats every 256 bytes, which would hide a block moved by 65536. With i / 4099
    // added, byte 0 is 0 but byte 65536 is 15.
    for (size_t i = 0; i < bytes.size(); ++i)
      bytes[i] = static_cast<char>(i * 13 + i / 4099);
    return bytes;
  }
  // Leaves factory_ null; a test must create it before it calls Page, which goes through that
  // pointer.
  void SetUp() override {
    TestPackage package = TestPackage::Standard(1);
    package.Set("Documents/1/Pages/1.fpage", page_).Set("Resources/font.ttf", font_);
    reader_ = std::make_shared<PackageReader>(package.Write(folder_.Path("in.xps")));
  }
  ComRef<IFixedPage> Page() {
    PackagePage page = reader_->ReadPage(reader_->Page(reader_->ReadDocument(0).pages.at(0)));
    return factory_->Page(page, reader_->ReadPageMarkup(page));
  }
  // Gives the host's view of the content: the stored object itself, which can tell whether it
  // spilled and whether two snapshots are one and the same.
  static StoredContent::Ref Stored(IUnknown* part) {
    ComRef<IHostPart> host;
    EXPECT_EQ(part->QueryInterface(IID_IHostPart, host.ReceiveVoid()), S_OK);
    PartContent::BytesRef bytes;
    EXPECT_EQ(host->Content()->Snapshot(&bytes), S_OK);
    return bytes;
  }

  const std::string page_ = LargePage();
  const std::string font_ = LargeFont();
  ScratchFolder folder_;
  // Must stay above tmpdir_, which is built from its path: members are initialized in the order
  // they are declared and destroyed in reverse. It is kept apart from folder_, so the package file
  // does not show up in its listing.
  ScratchFolder spill_;
  ScopedTmpdir tmpdir_{spill_.Path("")};
  std::shared_ptr<PackageReader> reader_;
  std::unique_ptr<PartFactory> factory_ = nullptr;
};

TEST_F(LargePartsTest, APageAndAResourceBeyondTheThresholdReadBackWhole) {
  factory_ = std::make_unique<PartFactory>(reader_, nullptr);
  ComRef<IFixedPage> page = Page();
  EXPECT_TRUE(Stored(page.get())->spilled());
  // EXPECT_TRUE on the comparison keeps a failure from printing the entire content, as EXPECT_EQ
  // would.
  EXPECT_TRUE(ReadAll(page.get(), 65536) == page_);
  ComRef<IUnknown> font;
  ASSERT_EQ(page->GetPagePart(u"/Resources/font.ttf", font.Receive()), S_OK);
  StoredContent::Ref first = Stored(font.get());
  EXPECT_TRUE(first->spilled());
  // Kept in its file once read, not inflated again for every stream.
  EXPECT_EQ(Stored(font.get()), first);
  EXPECT_TRUE(ReadAll(font.Query<IPartBase>().get(), 65536) == font_);
  // The parts and their spilled content are still alive here, yet the folder lists nothing, as the
  // files have no name in it.
  EXPECT_EQ(spill_.Files(), std::vector<std::string>());
}

TEST_F(LargePartsTest, ALargeRewriteReplacesTheContentOnCloseOnly) {
  factory_ = std::make_unique<PartFactory>(reader_, nullptr);
  ComRef<IFixedPage> page = Page();
  ComRef<IPrintReadStream> before;
  ASSERT_EQ(page->GetStream(before.Receive()), S_OK);
  ComRef<IPrintWriteStream> writer;
  ASSERT_EQ(page->GetWriteStream(writer.Receive()), S_OK);
  // The bytes in the middle are no valid markup; the stream stores what it is given and does not
  // parse it.
  const std::string rewritten = "<FixedPage>" + font_ + "</FixedPage>";
  // The content passes the threshold partway through many small writes, not in a single one.
  // substr shortens the last piece to what is left.
  for (size_t offset = 0; offset < rewritten.size(); offset += 40000)
    Write(writer.get(), rewritten.substr(offset, 40000));
  EXPECT_TRUE(ReadAll(page.get(), 65536) == page_);  // not closed yet
  writer->Close();
  EXPECT_TRUE(Stored(page.get())->spilled());
  EXPECT_TRUE(ReadAll(page.get(), 65536) == rewritten);
  // The old content must outlive its replacement for as long as a stream reads it, even when it
  // lies in a temporary file.
  EXPECT_TRUE(ReadRest(before.get(), 65536) == page_);
}

// A filter's write that the temporary folder cannot take fails, and so does every read
// of the part after its stream is closed: nothing half-written goes downstream.
TEST_F(LargePartsTest, AWriteThatCannotBeHeldLeavesThePartWithoutContent) {
  // This folder is not created, so no temporary file can be opened in it. It replaces the
  // fixture's setting for the length of this test.
  ScopedTmpdir missing(spill_.Path("missing"));
  ComRef<IPrintWriteStream> stream;
  ComRef<IPartFont> part = NewPart<IPartFont>(PartKind::kFont, "/f.ttf", &stream);
  ULONG written = 0;
  // A single write above the threshold has to spill at once, so the failure shows in this call and
  // none of its bytes are counted.
  EXPECT_EQ(stream->WriteBytes(font_.data(), static_cast<ULONG>(font_.size()), &written),
            STG_E_MEDIUMFULL);
  EXPECT_EQ(written, 0u);
  // One byte would fit in memory, but the stream keeps its first error.
  EXPECT_EQ(stream->WriteBytes("x", 1, &written), STG_E_MEDIUMFULL);
  stream->Close();
  ComRef<IPrintReadStream> read;
  // Close does not clear the error; a reader gets it in place of empty or shortened content.
  EXPECT_EQ(part->GetStream(read.Receive()), STG_E_MEDIUMFULL);
}

}  // namespace
