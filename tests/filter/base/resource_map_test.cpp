// The resource map copies a shared dictionary once and attaches the cached part to
// every later page; a part that was never completed is never attached.
#include "xps/filter/base/resource_map.h"

#include <gtest/gtest.h>

#include "tests/support/fake_fixed_page.h"
#include "tests/support/recording_consumer.h"

namespace {

using xps_test::ComRef;
using xps_test::FakeFixedPage;
using xps_test::LiveObjectCount;
using xps_test::RecordingConsumer;

// Each test gets its own consumer, two pages and an empty map, so nothing cached by one test is
// known to the next. A new dictionary goes through four steps in a fixed order: Prepare, writing
// to the pending stream, Close, AttachToPage. For a dictionary that is already cached, Prepare and
// AttachToPage are enough.
class ResourceMapTest : public ::testing::Test {
 protected:
  // Writes content into the pending stream and closes it, as the pattern filter does.
  void FillPending(const char* content) {
    // An ASSERT in a helper returns from the helper only: a failure here is recorded, but the
    // calling test still runs its next line.
    IPrintWriteStream* stream = map.GetPendingStream();
    ASSERT_NE(stream, nullptr);
    ULONG written = 0;
    ASSERT_EQ(stream->WriteBytes(content, static_cast<ULONG>(strlen(content)), &written), S_OK);
    stream->Close();
  }

  // The pointer is borrowed from the page's record, so it is for comparing identity while the page
  // lives. at() throws on a missing index, which fails the test instead of reading past the end.
  IUnknown* AttachedPart(const ComRef<FakeFixedPage>& page, size_t index) {
    return page->partsSet().at(index).part.get();
  }

  long liveBefore = LiveObjectCount::Get();
  ComRef<RecordingConsumer> consumer = RecordingConsumer::Create();
  ComRef<FakeFixedPage> page1 = FakeFixedPage::Create(u"/Pages/1.fpage");
  ComRef<FakeFixedPage> page2 = FakeFixedPage::Create(u"/Pages/2.fpage");
  CXDResourceMap map;
  CXDBstr shared{u"/Resources/shared.dict"};
};

TEST_F(ResourceMapTest, SharedDictionaryIsCopiedOnceAndAttachedToEveryPage) {
  CXDBstr first{u"/Resources/ZOPattern_RD_1.xml"};
  ASSERT_EQ(map.Prepare(consumer, shared.Get(), first.Get()), S_OK);
  ASSERT_EQ(consumer->newParts().size(), 1u);
  EXPECT_EQ(consumer->newParts()[0].uri, u"/Resources/ZOPattern_RD_1.xml");
  EXPECT_TRUE(consumer->newParts()[0].kind == IID_IPartResourceDictionary);
  FillPending("<ResourceDictionary/>");
  // Writing and closing the content does not make the entry; AttachToPage does, as the same check
  // shows two lines further down.
  EXPECT_FALSE(map.Contains(shared.Get()));
  ASSERT_EQ(map.AttachToPage(page1), S_OK);
  EXPECT_TRUE(map.Contains(shared.Get()));
  EXPECT_EQ(map.GetPendingStream(), nullptr);

  CXDBstr second{u"/Resources/ZOPattern_RD_2.xml"};
  // The second name goes unused, because the old name is already cached: page2 receives the part
  // under the name ending in RD_1, and the consumer still counts one new part.
  ASSERT_EQ(map.Prepare(consumer, shared.Get(), second.Get()), S_OK);
  EXPECT_EQ(consumer->newParts().size(), 1u) << "a cached dictionary is not made again";
  EXPECT_EQ(map.GetPendingStream(), nullptr);
  ASSERT_EQ(map.AttachToPage(page2), S_OK);

  ASSERT_EQ(page1->partsSet().size(), 1u);
  ASSERT_EQ(page2->partsSet().size(), 1u);
  EXPECT_EQ(page2->partsSet()[0].uri, u"/Resources/ZOPattern_RD_1.xml");
  // Equal pointers show that both pages hold the very same part object, not two parts with equal
  // content.
  EXPECT_EQ(AttachedPart(page1, 0), AttachedPart(page2, 0));
  EXPECT_EQ(consumer->NewPartContent(u"/Resources/ZOPattern_RD_1.xml"), "<ResourceDictionary/>");
  EXPECT_TRUE(consumer->AllWriteStreamsClosed());
}

TEST_F(ResourceMapTest, BadArgumentsMakeNothing) {
  CXDBstr empty{u""};
  CXDBstr name{u"/Resources/new.dict"};
  // One bad argument per row, the others valid, so that each result can be traced to a single
  // check. A null name and an empty one give the same E_INVALIDARG, while a missing consumer gives
  // E_POINTER.
  struct Case {
    const char* what;
    IXpsDocumentConsumer* consumer;
    BSTR oldName;
    BSTR newName;
    HRESULT expected;
  } cases[] = {
      {"no consumer", nullptr, shared.Get(), name.Get(), E_POINTER},
      {"empty old name", consumer.get(), empty.Get(), name.Get(), E_INVALIDARG},
      {"null old name", consumer.get(), nullptr, name.Get(), E_INVALIDARG},
      {"empty new name", consumer.get(), shared.Get(), empty.Get(), E_INVALIDARG},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(map.Prepare(c.consumer, c.oldName, c.newName), c.expected) << c.what;
    // The map is shared by all the rows, so this is checked after each of them: a refused call
    // must leave nothing pending for the next.
    EXPECT_EQ(map.GetPendingStream(), nullptr) << c.what;
  }
  EXPECT_TRUE(consumer->newParts().empty());
}

TEST_F(ResourceMapTest, NullPageKeepsThePartPending) {
  CXDBstr name{u"/Resources/new.dict"};
  ASSERT_EQ(map.Prepare(consumer, shared.Get(), name.Get()), S_OK);
  FillPending("<ResourceDictionary/>");
  // A null page is refused without using up the pending part. The result differs from the E_FAIL
  // that a valid page gets when nothing is prepared.
  EXPECT_EQ(map.AttachToPage(nullptr), E_POINTER);
  EXPECT_NE(map.GetPendingStream(), nullptr);
  EXPECT_FALSE(map.Contains(shared.Get()));
  // No second Prepare is needed: the part that was filled before the refused call is the one
  // attached now.
  ASSERT_EQ(map.AttachToPage(page1), S_OK);
  ASSERT_EQ(page1->partsSet().size(), 1u);
  EXPECT_EQ(page1->partsSet()[0].uri, u"/Resources/new.dict");
}

// Old names are compared exactly. With A.dict cached, a.dict is still unknown, so its Prepare
// makes a second part and both entries then stand side by side.
TEST_F(ResourceMapTest, NamesDifferingInCaseAreTwoEntries) {
  CXDBstr upper{u"/Resources/A.dict"};
  CXDBstr lower{u"/Resources/a.dict"};
  CXDBstr new1{u"/Resources/n1.dict"};
  CXDBstr new2{u"/Resources/n2.dict"};
  ASSERT_EQ(map.Prepare(consumer, upper.Get(), new1.Get()), S_OK);
  FillPending("1");
  ASSERT_EQ(map.AttachToPage(page1), S_OK);
  EXPECT_FALSE(map.Contains(lower.Get()));
  ASSERT_EQ(map.Prepare(consumer, lower.Get(), new2.Get()), S_OK);
  EXPECT_EQ(consumer->newParts().size(), 2u);
  FillPending("2");
  ASSERT_EQ(map.AttachToPage(page1), S_OK);
  EXPECT_TRUE(map.Contains(upper.Get()));
  EXPECT_TRUE(map.Contains(lower.Get()));
}

// A part whose content failed to be written (the caller skips AttachToPage) must not
// be attached by a later AttachToPage, whatever the later Prepare did.
TEST_F(ResourceMapTest, UncompletedPartIsNeverAttachedLater) {
  CXDBstr broken{u"/Resources/broken.dict"};
  CXDBstr brokenCopy{u"/Resources/ZO_broken.xml"};
  ASSERT_EQ(map.Prepare(consumer, broken.Get(), brokenCopy.Get()), S_OK);
  // The copy fails half-way: the caller closes nothing and skips AttachToPage.

  CXDBstr other{u"/Resources/other.dict"};
  CXDBstr otherCopy{u"/Resources/ZO_other.xml"};
  // Makes the second Prepare fail while the part for broken.dict is still pending. The failed call
  // must clear that older part too, or the next AttachToPage would put half-written content on the
  // page.
  consumer->RefuseName(u"/Resources/ZO_other.xml", E_ACCESSDENIED);
  EXPECT_EQ(map.Prepare(consumer, other.Get(), otherCopy.Get()), E_ACCESSDENIED);
  EXPECT_EQ(map.GetPendingStream(), nullptr);
  // E_FAIL is the answer for nothing pending; the earlier E_ACCESSDENIED is not kept and repeated.
  EXPECT_EQ(map.AttachToPage(page1), E_FAIL);
  EXPECT_TRUE(page1->partsSet().empty()) << "no part, and no null part, is attached";
  EXPECT_FALSE(map.Contains(broken.Get()));
  EXPECT_FALSE(map.Contains(other.Get()));

  // The next Prepare for the broken dictionary makes a new part.
  CXDBstr retry{u"/Resources/ZO_broken_2.xml"};
  // The retry uses a name of its own, so that finding it at the consumer proves a new part was
  // made and not the abandoned one taken up again.
  ASSERT_EQ(map.Prepare(consumer, broken.Get(), retry.Get()), S_OK);
  EXPECT_NE(consumer->FindNewPart(u"/Resources/ZO_broken_2.xml"), nullptr);
}

TEST_F(ResourceMapTest, UncompletedPartIsDroppedWhenACachedDictionaryIsPrepared) {
  CXDBstr cachedCopy{u"/Resources/ZO_shared.xml"};
  ASSERT_EQ(map.Prepare(consumer, shared.Get(), cachedCopy.Get()), S_OK);
  FillPending("shared");
  ASSERT_EQ(map.AttachToPage(page1), S_OK);

  CXDBstr broken{u"/Resources/broken.dict"};
  CXDBstr brokenCopy{u"/Resources/ZO_broken.xml"};
  ASSERT_EQ(map.Prepare(consumer, broken.Get(), brokenCopy.Get()), S_OK);
  // Writing fails; the filter goes on with the next page's shared dictionary.
  ASSERT_EQ(map.Prepare(consumer, shared.Get(), cachedCopy.Get()), S_OK);
  // A cache hit also discards what was pending. If the stream of broken.dict were still here, the
  // next AttachToPage could give page2 the unfinished part in place of the shared one.
  EXPECT_EQ(map.GetPendingStream(), nullptr);
  ASSERT_EQ(map.AttachToPage(page2), S_OK);
  ASSERT_EQ(page2->partsSet().size(), 1u);
  EXPECT_EQ(page2->partsSet()[0].uri, u"/Resources/ZO_shared.xml");
  EXPECT_FALSE(map.Contains(broken.Get()));
}

TEST_F(ResourceMapTest, AttachWithNothingPreparedAttachesNothing) {
  EXPECT_EQ(map.AttachToPage(page1), E_FAIL);
  EXPECT_TRUE(page1->partsSet().empty());
}

TEST_F(ResourceMapTest, FailedSetPagePartKeepsTheEntry) {
  CXDBstr name{u"/Resources/new.dict"};
  ASSERT_EQ(map.Prepare(consumer, shared.Get(), name.Get()), S_OK);
  FillPending("x");
  // The part itself is complete and only the page refuses it, so the error is passed on to the
  // caller while the dictionary stays cached for other pages.
  page1->FailSetPagePart(E_ACCESSDENIED);
  EXPECT_EQ(map.AttachToPage(page1), E_ACCESSDENIED);
  EXPECT_TRUE(map.Contains(shared.Get()));
  // This Prepare finds the cached entry, which is why there is no FillPending before page2 gets
  // the part.
  ASSERT_EQ(map.Prepare(consumer, shared.Get(), name.Get()), S_OK);
  ASSERT_EQ(map.AttachToPage(page2), S_OK);
  EXPECT_EQ(page2->partsSet().size(), 1u);
}

// A plain TEST with its objects in an inner block: members of a fixture would live until after the
// test body, too late for the count to be compared inside it.
TEST(ResourceMapLifetime, ReleasesEveryPartItHeld) {
  const long before = LiveObjectCount::Get();
  {
    ComRef<RecordingConsumer> consumer = RecordingConsumer::Create();
    ComRef<FakeFixedPage> page = FakeFixedPage::Create(u"/Pages/1.fpage");
    CXDResourceMap map;
    CXDBstr done{u"/Resources/done.dict"};
    CXDBstr doneCopy{u"/Resources/ZO_done.xml"};
    CXDBstr pending{u"/Resources/pending.dict"};
    CXDBstr pendingCopy{u"/Resources/ZO_pending.xml"};
    ASSERT_EQ(map.Prepare(consumer, done.Get(), doneCopy.Get()), S_OK);
    map.GetPendingStream()->Close();
    ASSERT_EQ(map.AttachToPage(page), S_OK);
    // Left pending on purpose when the block ends. The map then holds one cached part and one
    // pending part, and must release both for the count to return to its starting value.
    ASSERT_EQ(map.Prepare(consumer, pending.Get(), pendingCopy.Get()), S_OK);
  }
  EXPECT_EQ(LiveObjectCount::Get(), before);
}

}  // namespace
