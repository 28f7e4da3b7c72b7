// The shared fakes behave as the pipeline does, so that filter tests can rely on them.
#include <gtest/gtest.h>

#include "tests/support/fake_fixed_document.h"
#include "tests/support/fake_fixed_document_sequence.h"
#include "tests/support/fake_fixed_page.h"
#include "tests/support/fake_part_image.h"
#include "tests/support/fake_part_resource_dictionary.h"
#include "tests/support/fake_pipeline.h"
#include "tests/support/fake_unknown_part.h"
#include "tests/support/fake_xps_document.h"
#include "tests/support/part_content.h"
#include "tests/support/scoped_os_version.h"
#include "tests/support/ticket_xml.h"
#include "xps/platform/win32/version.h"

namespace xps_test {
namespace {

// CXDXpsFilter::DispatchPart picks its handler by asking a part for one interface after another,
// so a fake that answered for a foreign kind would be sent down the wrong path. The unknown part
// has to refuse the page interface to reach the branch for unknown parts, and the XPS document is
// not even a part base.
TEST(FakeParts, AnswerOnlyTheirOwnKind) {
  ComRef<FakeFixedPage> page = FakeFixedPage::Create(u"/p.fpage");
  EXPECT_TRUE(ComRef<IUnknown>(page.get()).As<IFixedPage>());
  EXPECT_TRUE(ComRef<IUnknown>(page.get()).As<IPartBase>());
  EXPECT_FALSE(ComRef<IUnknown>(page.get()).As<IFixedDocument>());
  ComRef<FakeUnknownPart> unknown = FakeUnknownPart::Create(u"/thumb.png");
  EXPECT_TRUE(ComRef<IUnknown>(unknown.get()).As<IPartBase>());
  EXPECT_FALSE(ComRef<IUnknown>(unknown.get()).As<IFixedPage>());
  EXPECT_FALSE(ComRef<IUnknown>(FakeXpsDocument::Create().get()).As<IPartBase>());
}

TEST(FakeParts, TicketAbsentAnswersNotFound) {
  ComRef<FakeFixedDocument> document = FakeFixedDocument::Create(u"/d.fdoc");
  ComRef<IPartPrintTicket> ticket;
  // The failure must also leave the output pointer empty, as a caller may test the pointer instead
  // of the code.
  EXPECT_EQ(document->GetPrintTicket(ticket.Put()), HRESULT_FROM_WIN32(ERROR_NOT_FOUND));
  EXPECT_FALSE(ticket);
  document->AttachTicket(TicketXml());
  ASSERT_EQ(document->GetPrintTicket(ticket.Put()), S_OK);
  EXPECT_EQ(PartContent(ticket.get()), TicketXml());
}

// Written bytes are held back until Close: before it the page still reads as "old" and counts an
// open stream, so a filter that forgets to close is noticed.
TEST(FakeParts, PageWriteStreamReplacesMarkupOnClose) {
  ComRef<FakeFixedPage> page = FakeFixedPage::Create(u"/p.fpage", "old");
  ComRef<IPrintWriteStream> stream;
  ASSERT_EQ(page->GetWriteStream(stream.Put()), S_OK);
  ULONG written = 0;
  stream->WriteBytes("new", 3, &written);
  EXPECT_EQ(PartContent(page.get()), "old");
  EXPECT_FALSE(page->AllWriteStreamsClosed());
  stream->Close();
  EXPECT_EQ(PartContent(page.get()), "new");
  EXPECT_TRUE(page->AllWriteStreamsClosed());
}

// The URI is the key of a page's resources: a lookup by another URI fails, and setting a part
// under a known URI takes the place of the old one.
TEST(FakeParts, PageResourcesAreWalkedAndReplacedByUri) {
  ComRef<FakeFixedPage> page = FakeFixedPage::Create(u"/p.fpage");
  page->AddResource(ComRef<IUnknown>(FakePartImage::Create(u"/a.png").get()));
  ComRef<IUnknown> found;
  EXPECT_EQ(page->GetPagePart(u"/a.png", found.Put()), S_OK);
  EXPECT_EQ(page->GetPagePart(u"/b.png", found.Put()), HRESULT_FROM_WIN32(ERROR_NOT_FOUND));
  EXPECT_EQ(page->SetPagePart(FakePartImage::Create(u"/a.png", "second").get()), S_OK);
  // Still one resource, now with the second content; an appended part would make it two.
  ASSERT_EQ(page->resources().size(), 1u);
  EXPECT_EQ(PartContent(page->resources()[0].part.get()), "second");
  ComRef<IXpsPartIterator> iterator;
  ASSERT_EQ(page->GetXpsPartIterator(iterator.Put()), S_OK);
  int seen = 0;
  for (; !iterator->IsDone(); iterator->Next()) {
    // The caller owns the BSTR that Current hands out, so each turn frees its own.
    BSTR uri = nullptr;
    ComRef<IUnknown> part;
    ASSERT_EQ(iterator->Current(&uri, part.Put()), S_OK);
    EXPECT_EQ(std::u16string(uri), u"/a.png");
    SysFreeString(uri);
    ++seen;
  }
  EXPECT_EQ(seen, 1);
}

TEST(FakeReadStream, ReadsInLimitedPiecesAndSeeks) {
  ComRef<FakeReadStream> stream = FakeReadStream::Create("abcdef");
  // With at most 4 bytes a read, the 6 bytes need at least two reads, so ReadAll passes only if it
  // goes on after a short one.
  stream->LimitReadSize(4);
  EXPECT_EQ(ReadAll(stream.get()), "abcdef");
  ULONGLONG position = 0;
  // Two back from the end of 6 bytes is position 4, which leaves "ef" to read.
  EXPECT_EQ(stream->Seek(-2, 2 /* STREAM_SEEK_END */, &position), S_OK);
  EXPECT_EQ(position, 4u);
  EXPECT_EQ(ReadAll(stream.get()), "ef");
  // The last ReadAll left the position at 6; ten back from there would lie before the start, so
  // the move is refused.
  EXPECT_NE(stream->Seek(-10, 1, nullptr), S_OK);
}

// Calls are numbered from 0: call 0 gives the document, call 1 the planned failure, and calls 2
// and 3 succeed with a null part, which is how a filter's part loop recognises the end.
TEST(ScriptedProvider, HandsOutPartsThenNullForever) {
  ComRef<ScriptedProvider> provider = ScriptedProvider::Create();
  provider->Add(FakeXpsDocument::Create());
  provider->FailAt(1, E_ABORT);
  ComRef<IUnknown> part;
  EXPECT_EQ(provider->GetXpsPart(part.Put()), S_OK);
  EXPECT_TRUE(part);
  EXPECT_EQ(provider->GetXpsPart(part.Put()), E_ABORT);
  // Two turns show that the end can be asked for repeatedly.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(provider->GetXpsPart(part.Put()), S_OK);
    EXPECT_FALSE(part);
  }
  // The failed call counts too: one part, one failure and two ends make 4.
  EXPECT_EQ(provider->calls(), 4u);
  EXPECT_EQ(provider->remaining(), 0u);
}

TEST(RecordingConsumer, RecordsSendsAndNewPartContent) {
  ComRef<RecordingConsumer> consumer = RecordingConsumer::Create();
  // Index 1 is the second send, so the first passes and the second is refused.
  consumer->FailSendAt(1, E_ABORT);
  ComRef<FakeFixedPage> page = FakeFixedPage::Create(u"/p.fpage");
  EXPECT_EQ(consumer->SendFixedPage(page.get()), S_OK);
  EXPECT_EQ(consumer->SendFixedPage(page.get()), E_ABORT);
  // Only the accepted send is recorded; the refused one leaves no entry.
  EXPECT_EQ(consumer->sentKinds(), std::vector<SentKind>{SentKind::FixedPage});
  EXPECT_EQ(consumer->sent()[0].uri, u"/p.fpage");

  ComRef<IPartResourceDictionary> dictionary;
  ComRef<IPrintWriteStream> stream;
  ASSERT_EQ(consumer->GetNewEmptyPart(u"/r.dict", IID_IPartResourceDictionary, dictionary.PutVoid(),
                                      stream.Put()),
            S_OK);
  // 21 is the length of the markup without its terminating zero.
  stream->WriteBytes("<ResourceDictionary/>", 21, nullptr);
  EXPECT_FALSE(consumer->AllWriteStreamsClosed());
  stream->Close();
  EXPECT_TRUE(consumer->AllWriteStreamsClosed());
  // The content can be read both by the part's name at the consumer and from the part itself, and
  // the two must agree.
  EXPECT_EQ(consumer->NewPartContent(u"/r.dict"), "<ResourceDictionary/>");
  EXPECT_EQ(PartContent(dictionary.get()), "<ResourceDictionary/>");

  consumer->RefuseName(u"/taken.dict", E_ACCESSDENIED);
  // Both pointers still hold the first part and its stream going in; after the refusal they must
  // be empty, so that no caller writes into the earlier part by mistake.
  EXPECT_EQ(consumer->GetNewEmptyPart(u"/taken.dict", IID_IPartResourceDictionary,
                                      dictionary.PutVoid(), stream.Put()),
            E_ACCESSDENIED);
  EXPECT_FALSE(dictionary);
  EXPECT_FALSE(stream);
}

TEST(FakePropertyBag, GivesCopiesAndNotFoundForMissingNames) {
  ComRef<FakePropertyBag> bag = FakePropertyBag::Create();
  bag->SetString(u"PrinterName", u"P");
  // Left uninitialised, so it may be read or cleared only after GetProperty has filled it.
  VARIANT value;
  ASSERT_EQ(bag->GetProperty(u"PrinterName", &value), S_OK);
  EXPECT_EQ(value.vt, VT_BSTR);
  EXPECT_EQ(std::u16string(value.bstrVal), u"P");
  // The caller owns the returned string and frees it before the variant is used again.
  VariantClear(&value);
  EXPECT_EQ(bag->GetProperty(u"Nothing", &value), HRESULT_FROM_WIN32(ERROR_NOT_FOUND));
  EXPECT_EQ(value.vt, VT_EMPTY);
  // A planned failure takes precedence over the value stored under the same name.
  bag->FailGet(u"PrinterName", E_ACCESSDENIED);
  EXPECT_EQ(bag->GetProperty(u"PrinterName", &value), E_ACCESSDENIED);
}

TEST(ScopedOsVersion, SetsAndRestoresTheAnswer) {
  OSVERSIONINFOW info{};
  // GetVersionExW requires the size to be set before the call.
  info.dwOSVersionInfoSize = sizeof(info);
  {
    ScopedOsVersion version(5, 1, u"Service Pack 3");
    ASSERT_TRUE(GetVersionExW(&info));
    EXPECT_EQ(info.dwMajorVersion, 5u);
    EXPECT_EQ(std::u16string(info.szCSDVersion), u"Service Pack 3");
  }
  {
    // The first scope has already ended here, so the two settings follow each other and do not
    // nest.
    ScopedOsVersion failing = ScopedOsVersion::Failing();
    EXPECT_FALSE(GetVersionExW(&info));
  }
  // With both scopes gone the default answer is back, major version 10.
  ASSERT_TRUE(GetVersionExW(&info));
  EXPECT_EQ(info.dwMajorVersion, 10u);
}

TEST(RecordingSpoolerPrinter, RecordsImpersonation) {
  // The printer is set up so that SetJobW answers FALSE; the call must be recorded all the same.
  RecordingSpoolerPrinter printer(FALSE);
  UserToken token;
  ASSERT_TRUE(ImpersonateLoggedOnUser(token.handle()));
  EXPECT_FALSE(SetJobW(printer.handle(), 7, 0, nullptr, JOB_CONTROL_DELETE));
  // Reverting comes before the ASSERT below, which leaves the test when it fails and would
  // otherwise keep the thread impersonating for later tests.
  RevertToSelf();
  ASSERT_EQ(printer.calls().size(), 1u);
  EXPECT_EQ(printer.calls()[0].jobId, 7u);
  EXPECT_EQ(printer.calls()[0].command, static_cast<DWORD>(JOB_CONTROL_DELETE));
  EXPECT_TRUE(printer.calls()[0].impersonating);
}

TEST(FakePipeline, EverythingIsReleasedWithThePipeline) {
  // Compared against a starting count and not zero, so objects that were alive before the test do
  // not disturb it.
  const long before = LiveObjectCount::Get();
  {
    FakePipeline pipeline;
    pipeline.provider->Add(FakeFixedDocumentSequence::Create(u"/seq.fdseq", TicketXml()));
    // Proves that the counter sees these objects; without it the final comparison could pass with
    // a counter that never moves.
    EXPECT_GT(LiveObjectCount::Get(), before);
  }
  EXPECT_EQ(LiveObjectCount::Get(), before);
}

}  // namespace
}  // namespace xps_test
