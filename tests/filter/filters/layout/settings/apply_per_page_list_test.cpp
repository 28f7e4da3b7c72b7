// A sorted per-page settings list marks sheets: chapter starts, one-sided and two-sided
// sheets.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/filter/filters/layout/support/layout_fixture.h"

#include "xps/filter/filters/layout/settings/layout_settings_reader.h"

namespace {

using layout_test::Runs;
using layout_test::RunsOf;

// One entry of the list as the test writes it; tab says whether the entry gets a tab object, whose
// presence alone matters here.
struct EntryRow {
  const char16_t* pages;
  int32_t mode;
  bool tab;
};

// The three Runs are the expected sheets as inclusive first and last pairs, with neighbouring
// sheets joined in one run.
struct ApplyCase {
  const char* what;
  std::vector<EntryRow> entries;
  int32_t duplexType;
  HRESULT result;
  Runs chapters;
  Runs simplex;
  Runs duplex;
};

// The largest 32-bit page number; the sheet after it cannot be expressed.
constexpr uint32_t kMax = 4294967295u;

TEST(ApplyPerPageListTest, MarksChapterStartsAndSidedSheets) {
  // A blank page marks the sheet after it, so "2,4-5" gives 3, 5 and 6, or {3,3},{5,6}. A
  // two-sided run marks its first sheet and the one after its last: "2-3,7" gives 2, 4, 7 and 8.
  // Where the sheet after would pass 4294967295, none is marked.
  const ApplyCase cases[] = {
      {"a blank page starts a chapter after it",
       {{u"2,4-5", kPerPageModeBlank, false}},
       kDuplexSimplex,
       S_OK,
       {{3, 3}, {5, 6}},
       {},
       {}},
      {"two-sided runs start a chapter and end one",
       {{u"2-3,7", kPerPageModePrintDuplex, false}},
       kDuplexSimplex,
       S_OK,
       {{2, 2}, {4, 4}, {7, 8}},
       {},
       {{2, 3}, {7, 7}}},
      {"printed runs mark chapters in a duplex job only",
       {{u"2-3", kPerPageModePrint, false}},
       kDuplexDuplex,
       S_OK,
       {{2, 2}, {4, 4}},
       {},
       {}},
      {"printed runs in a simplex job mark nothing",
       {{u"2-3", kPerPageModePrint, false}},
       kDuplexSimplex,
       S_OK,
       {},
       {},
       {}},
      {"one-sided pages, and BlankFront pages mark nothing",
       {{u"5", kPerPageModePrintSimplex, false}, {u"1", kPerPageModeBlankFront, false}},
       kDuplexDuplex,
       S_OK,
       {},
       {{5, 5}},
       {}},
      {"a later two-sided entry takes a page from the one-sided sheets",
       {{u"3-6", kPerPageModePrintSimplex, false}, {u"4", kPerPageModePrintDuplex, false}},
       kDuplexSimplex,
       S_OK,
       {{4, 5}},
       {{3, 3}, {5, 6}},
       {{4, 4}}},
      {"a tab names one page only: 3-4 with a tab is ignored",
       {{u"3-4", kPerPageModePrintSimplex, true}, {u"8", kPerPageModePrintSimplex, true}},
       kDuplexSimplex,
       S_OK,
       {},
       {{8, 8}},
       {}},
      {"a bad page text is skipped",
       {{u"_Undefined_", kPerPageModePrintSimplex, false}, {u"2", kPerPageModePrintSimplex, false}},
       kDuplexSimplex,
       S_FALSE,
       {},
       {{2, 2}},
       {}},
      {"the last page number does not wrap to 0",
       {{u"4294967295", kPerPageModeBlank, false}, {u"4294967294", kPerPageModePrintDuplex, false}},
       kDuplexSimplex,
       S_OK,
       {{4294967294u, kMax}},
       {},
       {{4294967294u, 4294967294u}}},
      {"a huge range stays one run",
       {{u"1-4000000000", kPerPageModePrintSimplex, false}},
       kDuplexSimplex,
       S_OK,
       {},
       {{1, 4000000000u}},
       {}},
  };
  for (const ApplyCase& c : cases) {
    SCOPED_TRACE(c.what);
    CXDPerPageSettings list;
    list.on = 1;
    for (const EntryRow& row : c.entries) {
      // The list owns its entries through unique pointers, so each is built here and moved in.
      auto entry = std::make_unique<CXDPerPageEntry>();
      entry->pageNumberText.Assign(row.pages);
      entry->mode = row.mode;
      if (row.tab)
        entry->tab = std::make_unique<CXDPerPageTab>();
      list.entries.push_back(std::move(entry));
    }
    CXDLayoutSettingsReader reader;
    // The duplex type is set directly because no ticket is read, and the Print mode depends on it:
    // it marks chapters in a duplex job only.
    reader.Current().duplex.type = c.duplexType;
    // S_FALSE tells that an entry was skipped; the entries after it still count, as the bad page
    // text followed by page 2 shows.
    EXPECT_EQ(reader.ApplyPerPageList(&list), c.result);
    EXPECT_EQ(RunsOf(reader.Job().chapterSheets), c.chapters);
    EXPECT_EQ(RunsOf(reader.Job().simplexSheets), c.simplex);
    EXPECT_EQ(RunsOf(reader.Job().duplexSheets), c.duplex);
  }
  CXDLayoutSettingsReader reader;
  EXPECT_EQ(reader.ApplyPerPageList(nullptr), E_POINTER);
}

}  // namespace
