// The per-page settings list put in order and thinned before the layout filter uses it.
#include "xps/filter/printticket/sort_per_page_list.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/filter/printticket/per_page_fixture.h"

namespace {

std::unique_ptr<CXDPerPageEntry> Entry(int32_t listIndex, const char16_t* pages, int32_t mode) {
  auto entry = std::make_unique<CXDPerPageEntry>();
  entry->listIndex = listIndex;
  entry->pageNumberText.Assign(pages);
  entry->mode = mode;
  return entry;
}

using per_page_test::ListIndexes;

TEST(SortPerPageListTest, OrdersByDescendingFirstPageThenListIndex) {
  CXDPerPageSettings settings;
  settings.on = 1;
  settings.entries.push_back(Entry(1, u"2", kPerPageModePrint));
  settings.entries.push_back(Entry(2, u"10", kPerPageModePrint));
  settings.entries.push_back(Entry(3, u"3-5", kPerPageModePrint));
  settings.entries.push_back(Entry(4, u"_Undefined_", kPerPageModePrint));
  settings.entries.push_back(Entry(5, u"2", kPerPageModeBlank));
  // Numbers compare as unsigned 32-bit values: "-1" is 4294967295 and sorts first.
  settings.entries.push_back(Entry(6, u"-1", kPerPageModePrint));
  settings.entries.push_back(Entry(7, u" 3,9", kPerPageModePrint));
  ASSERT_EQ(SortPerPageList(&settings), S_OK);
  EXPECT_EQ(ListIndexes(settings), (std::vector<int32_t>{6, 2, 7, 3, 5, 1, 4}));
  EXPECT_EQ(SortPerPageList(nullptr), E_POINTER);
}

TEST(SortPerPageListTest, DropsBlankFrontEntriesForPagesOtherThanTheFirst) {
  CXDPerPageSettings settings;
  settings.entries.push_back(Entry(1, u"5", kPerPageModeBlankFront));
  settings.entries.push_back(Entry(2, u"1", kPerPageModeBlankFront));
  settings.entries.push_back(Entry(3, u"7", kPerPageModePrint));
  settings.entries.push_back(Entry(4, u"7", kPerPageModePrint));
  settings.entries.push_back(Entry(5, u"1,3", kPerPageModeBlankFront));
  settings.entries.push_back(Entry(6, u"9", kPerPageModeBlankFront));
  settings.entries.push_back(Entry(7, u"-1", kPerPageModeBlankFront));
  ASSERT_EQ(SortPerPageList(&settings), S_OK);
  // "1,3" and "1" tie on page 1: the higher list index first.
  EXPECT_EQ(ListIndexes(settings), (std::vector<int32_t>{4, 3, 5, 2}));
}

// The set of page numbers that FilterPerPageEntry fills is read by nothing in this build:
// only a layout variant that is not built drops an entry whose page is already in it. So
// the set is not pinned here; what this build does with a repeated page is that both
// entries stay (the two entries for page 7 above).
TEST(FilterPerPageEntryTest, KeepsListsAndOnlyTheFirstPagesBlankFront) {
  struct Case {
    const char16_t* pages;
    int32_t mode;
    int32_t keep;
  } cases[] = {
      {u"5", kPerPageModeBlankFront, 0},
      {u"1", kPerPageModeBlankFront, 1},
      {u"+1", kPerPageModeBlankFront, 1},
      {u"5", kPerPageModePrint, 1},
      {u"5", kPerPageModeBlank, 1},
      {u"1,3", kPerPageModeBlankFront, 1},
      {u"3-5", kPerPageModeBlankFront, 1},
      {u"5 ", kPerPageModeBlankFront, 1},
      {u"_Undefined_", kPerPageModeBlankFront, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pages, c.pages + std::u16string(c.pages).size()));
    const auto entry = Entry(1, c.pages, c.mode);
    std::set<uint32_t> pages;
    int32_t keep = 7;
    EXPECT_EQ(FilterPerPageEntry(entry.get(), &pages, &keep), S_OK);
    EXPECT_EQ(keep, c.keep);
  }
  // A page already seen does not change the answer.
  const auto repeated = Entry(2, u"5", kPerPageModePrint);
  std::set<uint32_t> seen = {5};
  int32_t kept = 0;
  EXPECT_EQ(FilterPerPageEntry(repeated.get(), &seen, &kept), S_OK);
  EXPECT_EQ(kept, 1);
  const auto entry = Entry(1, u"1", kPerPageModePrint);
  std::set<uint32_t> pages;
  int32_t keep = 0;
  EXPECT_EQ(FilterPerPageEntry(nullptr, &pages, &keep), E_POINTER);
  EXPECT_EQ(FilterPerPageEntry(entry.get(), nullptr, &keep), E_POINTER);
  EXPECT_EQ(FilterPerPageEntry(entry.get(), &pages, nullptr), E_POINTER);
}

}  // namespace
