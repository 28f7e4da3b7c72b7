// The side of the duplex sheet over sequences of pages: the duplex type of each page and
// the page before, chapter starts, and the "2In1" combination, which turns the sheet
// every second page.
#include "xps/filter/filters/layout/sheets/sheet_side.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "xps/filter/filters/layout/settings/layout_options.h"

namespace {

constexpr int32_t S = kDuplexSimplex;
constexpr int32_t D = kDuplexDuplex;
constexpr int32_t B = kDuplexBooklet;

struct SideStep {
  int32_t duplexType;
  bool chapterStart;
};

struct SideCase {
  const char* label;
  bool twoInOne;
  std::vector<SideStep> pages;
  // The side after each page: 'F' front, 'B' back.
  std::string sides;
};

TEST(SheetSideTest, FollowsTheSheetsOfAJob) {
  const SideCase cases[] = {
      {"one-sided pages stay on fronts", false, {{S, false}, {S, false}, {S, false}}, "FFF"},
      {"duplex pages alternate from a front",
       false,
       {{D, false}, {D, false}, {D, false}, {D, false}},
       "FBFB"},
      {"a duplex run after one-sided pages starts on a front",
       false,
       {{D, false}, {D, false}, {S, false}, {D, false}, {D, false}},
       "FBFFB"},
      {"a chapter start is a front",
       false,
       {{D, false}, {D, false}, {D, true}, {D, false}},
       "FBFB"},
      {"a chapter on a back side turns it to a front",
       false,
       {{D, false}, {D, true}, {D, false}},
       "FFB"},
      {"booklet pages leave the side alone", false, {{D, false}, {B, false}, {B, false}}, "FFF"},
      {"2In1 turns every second page",
       true,
       {{D, false}, {D, false}, {D, false}, {D, false}, {D, false}},
       "FFBBF"},
      {"2In1 starts its count again at a chapter",
       true,
       {{D, false}, {D, false}, {D, true}, {D, false}, {D, false}},
       "FFFFB"},
  };
  for (const SideCase& c : cases) {
    SCOPED_TRACE(c.label);
    CXDCombinationSetting twoInOne;
    twoInOne.on = c.twoInOne ? 1 : 0;
    CXDCombinationCounter combination(&twoInOne);
    CXDSheetSide side;
    EXPECT_TRUE(side.IsBack());  // until the first page
    std::string sides;
    int32_t previous = S;
    for (size_t i = 0; i < c.pages.size(); ++i) {
      side.Update(c.pages[i].duplexType, previous, i == 0, c.pages[i].chapterStart, &combination);
      previous = c.pages[i].duplexType;
      sides += side.IsBack() ? 'B' : 'F';
    }
    EXPECT_EQ(sides, c.sides);
  }
}

TEST(SheetSideTest, ResetInvertAndSetBack) {
  CXDSheetSide side;
  side.Reset(nullptr);
  EXPECT_FALSE(side.IsBack());
  side.Invert();
  EXPECT_TRUE(side.IsBack());
  side.Invert();
  side.SetBack();
  EXPECT_TRUE(side.IsBack());
  // Without a counter a duplex page turns every time.
  side.Update(D, D, false, false, nullptr);
  EXPECT_FALSE(side.IsBack());
}

}  // namespace
