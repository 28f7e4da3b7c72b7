// The booklet the filter imposes: positions for page counts and cover modes, the spread
// order, the printed cover pages and the N-up groups of the plan.
#include "xps/filter/filters/layout/booklet_sequence.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

CXDCoverSide Cover(int32_t mode) {
  CXDCoverSide cover;
  cover.on = 1;
  cover.mode = mode;
  return cover;
}

constexpr int32_t kNone = -1;

CXDCoverSettings Covers(int32_t front, int32_t back) {
  CXDCoverSettings covers;
  if (front != kNone)
    covers.front = Cover(front);
  if (back != kNone)
    covers.back = Cover(back);
  return covers;
}

// Planned single pages 1..n.
CXDBookletPlan Pages(uint32_t count) {
  CXDBookletPlan plan;
  for (uint32_t i = 0; i < count; ++i) {
    CXDBookletEntry entry;
    entry.kind = kBookletEntryPage;
    entry.pageIndex = i;
    plan.push_back(entry);
  }
  return plan;
}

// "1 2 b 3": page numbers from 1, 'b' for a blank.
std::string Positions(const CXDBookletPlan& sequence) {
  std::string text;
  for (const CXDBookletEntry& entry : sequence) {
    if (!text.empty())
      text += ' ';
    text += entry.kind == kBookletEntryBlank ? "b" : std::to_string(entry.pageIndex + 1);
  }
  return text;
}

struct SequenceCase {
  const char* label;
  uint32_t pages;
  int32_t front;
  int32_t back;
  const char* positions;
};

TEST(BookletSequenceTest, PositionsForPageCountsAndCovers) {
  const SequenceCase cases[] = {
      {"4 pages", 4, kNone, kNone, "1 2 3 4"},
      {"5 pages padded to 8", 5, kNone, kNone, "1 2 3 4 5 b b b"},
      {"1 page", 1, kNone, kNone, "1 b b b"},
      {"8 pages", 8, kNone, kNone, "1 2 3 4 5 6 7 8"},
      {"blank front cover: outside and inside", 4, kCoverModeBlank, kNone, "b b 1 2 3 4 b b"},
      {"one-sided front cover: its inside is blank", 4, kCoverModePrintSimplex, kNone,
       "1 b 2 3 4 b b b"},
      {"two-sided front cover takes its two pages", 4, kCoverModePrintDuplex, kNone, "1 2 3 4"},
      // 4 positions already: four more, blanks before the cover on the last one.
      {"one-sided back cover on a full booklet", 4, kNone, kCoverModePrintSimplex,
       "1 2 3 b b b b 4"},
      {"one-sided back cover", 3, kNone, kCoverModePrintSimplex, "1 2 b 3"},
      {"two-sided back cover takes the last two", 5, kNone, kCoverModePrintDuplex,
       "1 2 3 b b b 4 5"},
      // At least two blank pages end a booklet with a blank back cover.
      {"blank back cover after 3", 3, kNone, kCoverModeBlank, "1 2 3 b b b b b"},
      {"blank back cover after 4", 4, kNone, kCoverModeBlank, "1 2 3 4 b b b b"},
      {"blank back cover after 2", 2, kNone, kCoverModeBlank, "1 2 b b"},
      {"blank covers both", 4, kCoverModeBlank, kCoverModeBlank, "b b 1 2 3 4 b b"},
      {"no pages, blank covers", 0, kCoverModeBlank, kCoverModeBlank, "b b b b"},
  };
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.label);
    CXDBookletPlan sequence;
    ASSERT_EQ(CXDBookletSequence::Build(Pages(c.pages), Covers(c.front, c.back), &sequence), S_OK);
    EXPECT_EQ(Positions(sequence), c.positions);
    EXPECT_EQ(sequence.size() % 4, 0u);
  }
  EXPECT_EQ(CXDBookletSequence::Build(Pages(1), {}, nullptr), E_POINTER);
}

TEST(BookletSequenceTest, CoversThatAreOffAddNothing) {
  CXDCoverSettings covers = Covers(kCoverModeBlank, kCoverModePrintSimplex);
  covers.front.on = 0;
  covers.back.on = 0;
  CXDBookletPlan sequence;
  ASSERT_EQ(CXDBookletSequence::Build(Pages(4), covers, &sequence), S_OK);
  EXPECT_EQ(Positions(sequence), "1 2 3 4");
}

TEST(BookletSequenceTest, SpreadOrderPairsTheOuterPages) {
  EXPECT_EQ(CXDBookletSequence::SpreadOrder(4), (std::vector<size_t>{0, 3, 1, 2}));
  EXPECT_EQ(CXDBookletSequence::SpreadOrder(8), (std::vector<size_t>{0, 7, 1, 6, 2, 5, 3, 4}));
  EXPECT_TRUE(CXDBookletSequence::SpreadOrder(0).empty());
  EXPECT_TRUE(CXDBookletSequence::SpreadOrder(3).empty());
  // 5 pages: (1, blank), (2, blank), (3, blank), (4, 5).
  CXDBookletPlan sequence;
  ASSERT_EQ(CXDBookletSequence::Build(Pages(5), {}, &sequence), S_OK);
  std::string spreads;
  for (size_t index : CXDBookletSequence::SpreadOrder(sequence.size()))
    spreads += Positions({sequence[index]}) + ' ';
  EXPECT_EQ(spreads, "1 b 2 b 3 b 4 5 ");
}

TEST(BookletSequenceTest, PrintedCoverPages) {
  struct CoverCase {
    int32_t front;
    int32_t back;
    uint32_t pages;
    const char* covers;  // 'c' for each cover page
  } cases[] = {
      {kNone, kNone, 4, "...."},
      {kCoverModePrintSimplex, kNone, 4, "c..."},
      {kCoverModePrintDuplex, kNone, 4, "cc.."},
      {kNone, kCoverModePrintSimplex, 4, "...c"},
      {kNone, kCoverModePrintDuplex, 4, "..cc"},
      {kCoverModeBlank, kCoverModeBlank, 4, "...."},
      {kCoverModePrintDuplex, kCoverModePrintDuplex, 3, "ccc"},
  };
  for (const CoverCase& c : cases) {
    SCOPED_TRACE(c.covers);
    std::string covers;
    for (uint32_t i = 0; i < c.pages; ++i)
      covers += CXDBookletSequence::IsCoverPage(i, c.pages, Covers(c.front, c.back)) ? 'c' : '.';
    EXPECT_EQ(covers, c.covers);
  }
}

TEST(BookletSequenceTest, NupPagesShareAGroupWhileItHasRoomAndTheSheetSettings) {
  CXDLayoutSettings nup;
  nup.nin1.enabled = 1;
  nup.nin1.type = kNin1Type2in1;
  CXDLayoutSettings otherTray = nup;
  otherTray.inputTray.trayIndex = 3;
  CXDLayoutSettings single;

  CXDBookletPlan plan;
  CXDBookletSequence::AddPage(&plan, 0, single, nup, 0);
  CXDBookletSequence::AddPage(&plan, 1, nup, nup, 0);
  CXDBookletSequence::AddPage(&plan, 2, nup, nup, 0);        // the group is full
  CXDBookletSequence::AddPage(&plan, 3, nup, otherTray, 0);  // another sheet's settings
  CXDBookletSequence::AddPage(&plan, 4, otherTray, single, 1);
  CXDBookletSequence::AddPage(&plan, 5, single, nup, 0);
  ASSERT_EQ(plan.size(), 5u);
  EXPECT_EQ(plan[0].kind, kBookletEntryGroup);
  EXPECT_EQ(plan[0].pages, (std::vector<uint32_t>{0, 1}));
  EXPECT_EQ(plan[1].pages, (std::vector<uint32_t>{2}));
  EXPECT_EQ(plan[2].pages, (std::vector<uint32_t>{3}));
  EXPECT_EQ(plan[3].kind, kBookletEntryPage);
  EXPECT_EQ(plan[3].pageIndex, 4u);
  EXPECT_EQ(plan[3].cover, 1);
  EXPECT_EQ(plan[4].kind, kBookletEntryGroup);
  EXPECT_EQ(plan[4].pages, (std::vector<uint32_t>{5}));
}

}  // namespace
