// The cover rules as one table, the one the page hook's sides are tested by: no cover, or
// a front or back cover in each of its modes, in a one-sided and a two-sided job, with a
// per-page settings list or without, give what the covers ask of each of five pages.
// Beside it: the turn to a cover's format, and a back cover while the job's length is
// not known.
#include "xps/filter/filters/layout/cover_rules.h"

#include <string>

#include <gtest/gtest.h>

#include "xps/filter/filters/layout/settings/ticket_flags.h"

namespace {

constexpr uint32_t kPages = 5;

// The letters of the change bits the covers ask for: I the input tray, D no duplex, S
// one-sided.
std::string Bits(int bits) {
  std::string letters;
  if (bits & TF_INPUT_BIN)
    letters += 'I';
  if (bits & TF_DELETE_DUPLEX)
    letters += 'D';
  if (bits & TF_SIMPLEX)
    letters += 'S';
  return letters;
}

// The request's items in the order the page hook carries them out, separated by commas.
std::string Describe(const CXDCoverRequest& request) {
  using Request = CXDCoverRequest;
  std::string items;
  auto add = [&](const std::string& item) { items += (items.empty() ? "" : ",") + item; };
  if (request.oneSidedBeforeCover)
    add("one-sided");
  if (request.coverPage)
    add("cover/" + Bits(request.bits));
  if (request.flushBefore)
    add("flush");
  const char* blanks[] = {nullptr, "blank-front", "blank-before", "blank-after"};
  if (const char* blank = blanks[static_cast<int>(request.blank)]) {
    const std::string bits = Bits(request.blankBits);
    add(blank + (bits.empty() ? "" : "/" + bits));
  }
  const char* formats[] = {nullptr, "keep-format", "front-format", "back-format"};
  if (const char* format = formats[static_cast<int>(request.format)])
    add(format);
  if (request.turn)
    add("turn");
  if (request.side == Request::Side::kFront)
    add("side:F");
  if (request.side == Request::Side::kBack)
    add("side:B");
  return items;
}

int32_t CoverMode(const char* mode) {
  const std::string name = mode;
  if (name == "Blank")
    return kCoverModeBlank;
  return name == "PrintSimplex" ? kCoverModePrintSimplex : kCoverModePrintDuplex;
}

// A job's settings with the cover on, as the reader leaves them: normalised, so that a
// one-sided job has no two-sided cover.
CXDLayoutSettings JobWith(const char* cover, const char* mode, int32_t duplex) {
  CXDLayoutSettings job;
  job.duplex.type = duplex;
  if (cover != nullptr) {
    CXDCoverSide& side = std::string(cover) == "Front" ? job.covers.front : job.covers.back;
    side.on = 1;
    side.mode = CoverMode(mode);
    side.tray.trayIndex = 5;
  }
  job.Normalize();
  return job;
}

// Each page as its number, followed by what the front and then the back cover ask of it
// in braces when they ask anything.
std::string Asked(const CXDCoverRules& rules, const char* sidesFound, uint32_t count) {
  std::string asked;
  for (uint32_t i = 0; i < kPages; ++i) {
    CXDCoverRules::Page page;
    page.index = i;
    page.count = count;
    page.backSide = sidesFound[i] == 'B';
    std::string items = Describe(rules.AskFrontCover(page));
    const std::string back = Describe(rules.AskBackCover(page));
    if (!back.empty())
      items += (items.empty() ? "" : ",") + back;
    asked += (i == 0 ? "" : " ") + std::to_string(i + 1) + (items.empty() ? "" : "{" + items + "}");
  }
  return asked;
}

struct CoverCase {
  const char* cover;  // "Front", "Back", or null for none
  const char* mode;
  int32_t duplex;
  // The per-page list of the hook's table (sheet 2 one-sided, sheets 4-5 two-sided); for
  // the covers it changes the sides the pages find.
  bool list;
  const char* asked;  // as Asked gives it
};

// The sides pages 1-5 find before the covers' rules, one page a sheet: those of the job
// without a cover (the pages before a back cover find no other, and a front cover asks
// nothing by the side). With the list, sheets 1-4 are fronts: sheet 2 is one-sided, and a
// run of two-sided sheets starts on a front.
const char* SidesFound(int32_t duplex, bool list) {
  if (list)
    return "FFFFB";
  return duplex == kDuplexDuplex ? "FBFBF" : "FFFFF";
}

// Model group A, the only group built: a cover page drops the job's duplex (D), a
// one-sided cover or blank in a two-sided job is printed one-sided (S).
const CoverCase kCoverCases[] = {
    {nullptr, nullptr, kDuplexSimplex, false, "1 2 3 4 5"},
    {nullptr, nullptr, kDuplexSimplex, true, "1 2 3 4 5"},
    {nullptr, nullptr, kDuplexDuplex, false, "1 2 3 4 5"},
    {nullptr, nullptr, kDuplexDuplex, true, "1 2 3 4 5"},

    {"Front", "Blank", kDuplexSimplex, false, "1{blank-front/I} 2 3 4 5"},
    {"Front", "Blank", kDuplexSimplex, true, "1{blank-front/I} 2 3 4 5"},
    {"Front", "Blank", kDuplexDuplex, false, "1{blank-front/IS} 2 3 4 5"},
    {"Front", "Blank", kDuplexDuplex, true, "1{blank-front/IS} 2 3 4 5"},
    {"Front", "PrintSimplex", kDuplexSimplex, false, "1{cover/ID,keep-format} 2 3 4 5"},
    {"Front", "PrintSimplex", kDuplexSimplex, true, "1{cover/ID,keep-format} 2 3 4 5"},
    {"Front", "PrintSimplex", kDuplexDuplex, false, "1{cover/IS,keep-format} 2{side:F} 3 4 5"},
    {"Front", "PrintSimplex", kDuplexDuplex, true, "1{cover/IS,keep-format} 2{side:F} 3 4 5"},
    {"Front", "PrintDuplex", kDuplexSimplex, false, "1 2 3 4 5"},
    {"Front", "PrintDuplex", kDuplexSimplex, true, "1 2 3 4 5"},
    {"Front", "PrintDuplex", kDuplexDuplex, false,
     "1{cover/ID,keep-format} 2{cover/ID,front-format,side:B} 3 4 5"},
    {"Front", "PrintDuplex", kDuplexDuplex, true,
     "1{cover/ID,keep-format} 2{cover/ID,front-format,side:B} 3 4 5"},

    {"Back", "Blank", kDuplexSimplex, false, "1 2 3 4 5{blank-after/I}"},
    {"Back", "Blank", kDuplexSimplex, true, "1 2 3 4 5{blank-after/I}"},
    {"Back", "Blank", kDuplexDuplex, false, "1 2 3 4 5{blank-after/IS}"},
    {"Back", "Blank", kDuplexDuplex, true, "1 2 3 4 5{blank-after/IS}"},
    {"Back", "PrintSimplex", kDuplexSimplex, false, "1 2 3 4 5{cover/ID}"},
    {"Back", "PrintSimplex", kDuplexSimplex, true, "1 2 3 4 5{cover/ID}"},
    // The page before the cover found a back side: its sheet is full, nothing to mark.
    {"Back", "PrintSimplex", kDuplexDuplex, false, "1 2 3 4 5{cover/ID,flush,blank-before,side:B}"},
    {"Back", "PrintSimplex", kDuplexDuplex, true,
     "1 2 3 4{one-sided} 5{cover/ID,flush,blank-before,side:B}"},
    {"Back", "PrintDuplex", kDuplexSimplex, false, "1 2 3 4 5"},
    {"Back", "PrintDuplex", kDuplexSimplex, true, "1 2 3 4 5"},
    {"Back", "PrintDuplex", kDuplexDuplex, false,
     "1 2 3{one-sided} 4{cover/ID,back-format,side:F} 5{cover/ID,side:B}"},
    {"Back", "PrintDuplex", kDuplexDuplex, true,
     "1 2 3{one-sided} 4{cover/ID,back-format,side:F} 5{cover/ID,side:B}"},
};

TEST(CoverRulesTest, WhatTheCoversAskOfEachPage) {
  for (const CoverCase& c : kCoverCases) {
    SCOPED_TRACE(std::string(c.cover ? c.cover : "none") + " " + (c.mode ? c.mode : "") +
                 (c.duplex == kDuplexDuplex ? " Duplex" : " Simplex") + (c.list ? " list" : ""));
    const CXDLayoutSettings job = JobWith(c.cover, c.mode, c.duplex);
    const CXDPageFormat frontFormat;
    const CXDPageFormat backFormat;
    const CXDCoverRules rules(job, frontFormat, backFormat);
    // A job with a back cover is replayed once its length is known; any other streams.
    const uint32_t count = job.covers.back.on != 0 ? kPages : 0;
    EXPECT_EQ(Asked(rules, SidesFound(c.duplex, c.list), count), c.asked);
  }
}

TEST(CoverRulesTest, ACoversInsideIsTurnedToTheCoversOrientation) {
  CXDLayoutSettings job = JobWith("Front", "PrintDuplex", kDuplexDuplex);
  job.covers.back = job.covers.front;
  CXDPageFormat frontFormat;
  frontFormat.orientation = kOrientationLandscape;
  CXDPageFormat backFormat;
  backFormat.orientation = kOrientationPortrait;
  const CXDCoverRules rules(job, frontFormat, backFormat);
  CXDCoverRules::Page page;
  page.count = kPages;
  page.orientation = kOrientationPortrait;
  page.index = 1;
  EXPECT_TRUE(rules.AskFrontCover(page).turn) << "a portrait page inside a landscape cover";
  page.index = kPages - 2;
  EXPECT_FALSE(rules.AskBackCover(page).turn) << "a portrait page inside a portrait cover";
  page.orientation = kOrientationLandscape;
  EXPECT_TRUE(rules.AskBackCover(page).turn);
  page.index = 0;
  EXPECT_FALSE(rules.AskFrontCover(page).turn) << "the first page makes the format";
}

TEST(CoverRulesTest, ABackCoverAsksNothingWhileTheJobsLengthIsUnknown) {
  for (const char* mode : {"Blank", "PrintSimplex", "PrintDuplex"}) {
    SCOPED_TRACE(mode);
    const CXDLayoutSettings job = JobWith("Back", mode, kDuplexDuplex);
    const CXDPageFormat format;
    const CXDCoverRules rules(job, format, format);
    EXPECT_EQ(Asked(rules, "FFFFF", 0), "1 2 3 4 5");
  }
}

}  // namespace
