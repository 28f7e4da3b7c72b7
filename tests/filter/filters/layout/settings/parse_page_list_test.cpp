// Page lists of chapters and per-page settings read as sets of page numbers, and the
// set's runs of consecutive numbers.
#include "xps/filter/filters/layout/settings/parse_page_list.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/filter/filters/layout/support/layout_fixture.h"

namespace {

using layout_test::Runs;
using layout_test::RunsOf;

struct ListCase {
  const char16_t* text;
  HRESULT result;
  Runs runs;  // the set after parsing
};

void PrintTo(const ListCase& c, std::ostream* os) {
  const std::u16string text(c.text);
  *os << '"' << std::string(text.begin(), text.end()) << '"';
}

class ParsePageListTest : public testing::TestWithParam<ListCase> {};

TEST_P(ParsePageListTest, ReadsTheListOrRefusesIt) {
  CXDPageSet pages;
  pages.InsertRange(90, 99);  // whatever was there goes
  EXPECT_EQ(ParsePageList(GetParam().text, &pages), GetParam().result);
  EXPECT_EQ(RunsOf(pages), GetParam().runs);
}

constexpr uint32_t kMax = 4294967295u;

INSTANTIATE_TEST_SUITE_P(
    Cases,
    ParsePageListTest,
    testing::Values(ListCase{u"1,3,5-7", S_OK, {{1, 1}, {3, 3}, {5, 7}}},
                    ListCase{u"1,2,", S_OK, {{1, 2}}},
                    ListCase{u"7", S_OK, {{7, 7}}},
                    ListCase{u"2-3,4,6-8,", S_OK, {{2, 4}, {6, 8}}},
                    ListCase{u"007", S_OK, {{7, 7}}},
                    ListCase{u"4294967295", S_OK, {{kMax, kMax}}},
                    // A range as wide as the number type is one run, not billions of numbers.
                    ListCase{u"1-4000000000", S_OK, {{1, 4000000000u}}},
                    ListCase{u"3,5-4294967295", S_OK, {{3, 3}, {5, kMax}}},
                    // Syntax and order.
                    ListCase{u",1", E_INVALIDARG, {}},
                    ListCase{u",", E_INVALIDARG, {}},
                    ListCase{u"1,,2", E_INVALIDARG, {}},
                    ListCase{u"3,2", E_INVALIDARG, {}},
                    ListCase{u"2,2", E_INVALIDARG, {}},
                    ListCase{u"2-2", E_INVALIDARG, {}},
                    ListCase{u"5-3", E_INVALIDARG, {}},
                    ListCase{u"1-3,3", E_INVALIDARG, {}},
                    ListCase{u"1-3,2-5", E_INVALIDARG, {}},
                    ListCase{u"0", E_INVALIDARG, {}},
                    ListCase{u"1-0", E_INVALIDARG, {}},
                    ListCase{u"0-3", E_INVALIDARG, {}},
                    ListCase{u"a", E_INVALIDARG, {}},
                    ListCase{u"1 2", E_INVALIDARG, {}},
                    ListCase{u" 1", E_INVALIDARG, {}},
                    ListCase{u"1-2-3", E_INVALIDARG, {}},
                    ListCase{u"1--3", E_INVALIDARG, {}},
                    ListCase{u"5-", E_INVALIDARG, {}},
                    ListCase{u"-5", E_INVALIDARG, {}},
                    ListCase{u"-", E_INVALIDARG, {}},
                    ListCase{u"+3", E_INVALIDARG, {}},
                    // Numbers beyond 32 bits are refused, not cut or saturated.
                    ListCase{u"4294967296", E_INVALIDARG, {}},
                    ListCase{u"1-4294967296", E_INVALIDARG, {}},
                    ListCase{u"99999999999999999999", E_INVALIDARG, {}}));

TEST(ParsePageListTest, AnEmptyTextLeavesTheSetAlone) {
  CXDPageSet pages;
  pages.Insert(4);
  EXPECT_EQ(ParsePageList(u"", &pages), E_INVALIDARG);
  EXPECT_EQ(ParsePageList(nullptr, &pages), E_INVALIDARG);
  EXPECT_EQ(RunsOf(pages), (Runs{{4, 4}}));
  EXPECT_EQ(ParsePageList(u"1", nullptr), E_POINTER);
}

TEST(PageSetTest, RunsMergeSplitAndAnswerMembership) {
  CXDPageSet pages;
  pages.InsertRange(5, 7);
  pages.Insert(9);
  pages.Insert(8);  // joins both neighbours
  EXPECT_EQ(RunsOf(pages), (Runs{{5, 9}}));
  pages.InsertRange(1, 3);
  pages.InsertRange(2, 6);
  EXPECT_EQ(RunsOf(pages), (Runs{{1, 9}}));
  pages.EraseRange(4, 5);
  pages.EraseRange(9, 20);
  EXPECT_EQ(RunsOf(pages), (Runs{{1, 3}, {6, 8}}));
  EXPECT_EQ(pages.Count(), 6u);
  EXPECT_TRUE(pages.Contains(1));
  EXPECT_TRUE(pages.Contains(8));
  EXPECT_FALSE(pages.Contains(0));
  EXPECT_FALSE(pages.Contains(4));
  EXPECT_FALSE(pages.Contains(9));
  pages.EraseRange(2, 7);
  EXPECT_EQ(RunsOf(pages), (Runs{{1, 1}, {8, 8}}));
  pages.InsertRange(5, 3);  // empty range
  pages.EraseRange(8, 1);
  EXPECT_EQ(RunsOf(pages), (Runs{{1, 1}, {8, 8}}));
}

TEST(PageSetTest, TheWholeNumberRangeHoldsAndCounts) {
  CXDPageSet pages;
  pages.InsertRange(kMax - 1, kMax);
  pages.InsertRange(0, kMax - 2);
  EXPECT_EQ(RunsOf(pages), (Runs{{0, kMax}}));
  EXPECT_EQ(pages.Count(), uint64_t{1} << 32);
  pages.EraseRange(kMax, kMax);
  pages.EraseRange(0, 0);
  EXPECT_EQ(RunsOf(pages), (Runs{{1, kMax - 1}}));
  CXDPageSet other;
  other.InsertRange(10, 20);
  pages.EraseAll(other);
  EXPECT_EQ(RunsOf(pages), (Runs{{1, 9}, {21, kMax - 1}}));
  pages.InsertAll(other);
  EXPECT_EQ(RunsOf(pages), (Runs{{1, kMax - 1}}));
}

}  // namespace
