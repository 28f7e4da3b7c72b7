// The plain value records that the ticket reader fills: defaults, copies that own
// their texts, and the small questions the layout filter asks of them.
#include <gtest/gtest.h>

#include "xps/filter/printticket/cover_settings.h"
#include "xps/filter/printticket/media_size.h"
#include "xps/filter/printticket/nin1_setting.h"
#include "xps/filter/printticket/option_text.h"
#include "xps/filter/printticket/paper_sizes.h"

namespace {

std::u16string TextOf(const CXDBstrValue& value) {
  return value.Text();
}

// Sets the two texts only. Sizes, dots and margins keep the defaults, so two papers made here
// differ in nothing but their names until a test changes more.
CXDPaperSize Paper(const char16_t* name, const char16_t* deviceName = nullptr) {
  CXDPaperSize paper;
  paper.name.Assign(name);
  paper.deviceName.Assign(deviceName);
  return paper;
}

// Equal texts alone would not show a shared buffer, so the pointers are compared as well. Two
// values holding one buffer would both see a change and both free it.
TEST(BstrValueTest, CopiesOwnTheirText) {
  CXDBstrValue a(u"A4");
  CXDBstrValue b(a);
  EXPECT_NE(a.Get(), b.Get());
  EXPECT_EQ(TextOf(b), u"A4");
  // Self-assignment must not free the old text before it has been copied.
  a = a;
  EXPECT_EQ(TextOf(a), u"A4");
  b.Assign(u"Letter");
  // The target already holds A4, so this also covers replacing a text rather than filling an empty
  // value.
  a = b;
  EXPECT_EQ(TextOf(a), u"Letter");
  EXPECT_NE(a.Get(), b.Get());
  CXDBstrValue empty;
  // Equals does not tell an absent text from an empty one: a value that was never set matches
  // both.
  EXPECT_TRUE(empty.Equals(u""));
  EXPECT_TRUE(empty.Equals(nullptr));
  // One character shorter and one longer than Letter, so a comparison that stops at the common
  // part would fail here.
  EXPECT_FALSE(a.Equals(u"Lette"));
  EXPECT_FALSE(a.Equals(u"Letters"));
}

// Width and height count hundredths of a millimetre, so 21000 is 210 mm. At 600 dpi that is 210 /
// 25.4 * 600 = 4960.6 dots, held as 4960, and 297 mm gives 7015.7, held as 7015: the fraction is
// dropped. The printable area loses 100 dots on both sides, 4960 - 200 = 4760 and 7015 - 200 =
// 6815.
TEST(PaperSizeTest, DefaultIsA4At600Dpi) {
  CXDPaperSize paper;
  // The default paper has a full size but no name, so it is not a valid paper by the rules of
  // IsValid.
  EXPECT_EQ(paper.name.Get(), nullptr);
  EXPECT_EQ(paper.deviceNameKind, 1);
  EXPECT_EQ(paper.width, 21000);
  EXPECT_EQ(paper.height, 29700);
  EXPECT_EQ(paper.widthDots, 4960);
  EXPECT_EQ(paper.heightDots, 7015);
  EXPECT_EQ(paper.printableWidthDots, 4760);
  EXPECT_EQ(paper.printableHeightDots, 6815);
  EXPECT_EQ(paper.marginXDots, 100);
  EXPECT_EQ(paper.marginYDots, 100);
  EXPECT_EQ(paper.rightMarginDots, 100);
  EXPECT_EQ(paper.bottomMarginDots, 100);
}

// Four different margins make a wrong pairing visible: 10 trades with 20, and 30 with 40. The axes
// are exchanged; the margins are not carried round the sheet as a quarter turn would do.
TEST(PaperSizeTest, SwapOrientationExchangesEveryPair) {
  CXDPaperSize paper;
  paper.marginXDots = 10;
  paper.marginYDots = 20;
  paper.rightMarginDots = 30;
  paper.bottomMarginDots = 40;
  paper.SwapOrientation();
  EXPECT_EQ(paper.width, 29700);
  EXPECT_EQ(paper.height, 21000);
  EXPECT_EQ(paper.widthDots, 7015);
  EXPECT_EQ(paper.heightDots, 4960);
  EXPECT_EQ(paper.printableWidthDots, 6815);
  EXPECT_EQ(paper.printableHeightDots, 4760);
  EXPECT_EQ(paper.marginXDots, 20);
  EXPECT_EQ(paper.marginYDots, 10);
  EXPECT_EQ(paper.rightMarginDots, 40);
  EXPECT_EQ(paper.bottomMarginDots, 30);
  // A second swap must restore the start, so nothing may be rounded or recomputed on the way.
  paper.SwapOrientation();
  EXPECT_EQ(paper.width, 21000);
  EXPECT_EQ(paper.widthDots, 4960);
  EXPECT_EQ(paper.printableWidthDots, 4760);
  EXPECT_EQ(paper.marginXDots, 10);
  EXPECT_EQ(paper.rightMarginDots, 30);
}

// Tab names are matched with their case, so fba4tab is no tab. UserPaper by itself is not a user
// paper; something must follow it, though not necessarily a digit. A paper is valid when it has a
// name and a device name, and a tab paper is valid even without the device name.
TEST(PaperSizeTest, NameQuestions) {
  struct Case {
    const char16_t* name;
    const char16_t* deviceName;
    bool tab;
    bool user;
    bool valid;
  } cases[] = {
      {u"FBA4TAB", nullptr, true, false, true},
      {u"FBLETTERTAB", u"", true, false, true},
      {u"fba4tab", nullptr, false, false, false},
      {u"UserPaper", u"Custom", false, false, true},
      {u"UserPaper1", u"Custom", false, true, true},
      {u"UserPaperX", nullptr, false, true, false},
      {u"A4", nullptr, false, false, false},
      {u"A4", u"A4", false, false, true},
      {u"", u"A4", false, false, false},
      {nullptr, u"A4", false, false, false},
  };
  for (const Case& c : cases) {
    CXDPaperSize paper = Paper(c.name, c.deviceName);
    const std::u16string name = c.name != nullptr ? c.name : u"(null)";
    EXPECT_EQ(paper.IsTabPaper(), c.tab) << std::string(name.begin(), name.end());
    EXPECT_EQ(paper.IsUserPaper(), c.user) << std::string(name.begin(), name.end());
    EXPECT_EQ(paper.IsValid(), c.valid) << std::string(name.begin(), name.end());
  }
}

// Device name, dots and margin differ and the papers still count as equal, while one hundredth of
// a millimetre in height is enough to part them. Names are compared with their case, and two
// nameless papers of the same size are equal.
TEST(PaperSizeTest, EqualsComparesNameAndSizeOnly) {
  CXDPaperSize a = Paper(u"A4", u"A4_DEVICE");
  CXDPaperSize b = Paper(u"A4", u"OTHER");
  b.widthDots = 1;
  b.marginXDots = 7;
  EXPECT_TRUE(a.Equals(b));
  b.height = 29701;
  EXPECT_FALSE(a.Equals(b));
  EXPECT_FALSE(a.Equals(Paper(u"a4", u"A4_DEVICE")));
  EXPECT_TRUE(CXDPaperSize().Equals(CXDPaperSize()));
}

// The two flags exclude each other: PaperSizeTwice clears the flag that UsePaperSize set. The
// output owns its texts, so later changes to the input do not reach it.
TEST(PaperSizesTest, OutputBecomesACopyOfTheInput) {
  CXDPaperSizes sizes;
  EXPECT_EQ(sizes.usePaperSize, 0);
  EXPECT_EQ(sizes.paperSizeTwice, 0);
  sizes.input = Paper(u"A3", u"A3_DEVICE");
  sizes.input.width = 29700;
  sizes.UsePaperSize();
  EXPECT_TRUE(sizes.output.Equals(sizes.input));
  EXPECT_NE(sizes.output.name.Get(), sizes.input.name.Get());
  EXPECT_EQ(TextOf(sizes.output.deviceName), u"A3_DEVICE");
  EXPECT_EQ(sizes.usePaperSize, 1);
  EXPECT_EQ(sizes.paperSizeTwice, 0);
  sizes.PaperSizeTwice();
  EXPECT_EQ(sizes.usePaperSize, 0);
  EXPECT_EQ(sizes.paperSizeTwice, 1);

  CXDPaperSizes copy(sizes);
  sizes.input.name.Assign(u"B5");
  EXPECT_EQ(TextOf(copy.input.name), u"A3");
  EXPECT_EQ(copy.paperSizeTwice, 1);
}

// The placeholder name is a real text, so a test for an empty name does not find a media size that
// was never filled in.
TEST(MediaSizeTest, DefaultIsTheDevicesUndefinedSize) {
  CXDMediaSize media;
  EXPECT_EQ(media.width, 210000);
  EXPECT_EQ(media.height, 279000);
  EXPECT_EQ(TextOf(media.mediaName), u"_Undefined_");
}

// Pages per sheet drop to 0 when the setting is off, but the divisions do not look at enabled: a
// disabled 3 by 3 poster still answers 3. IsPoster therefore has to be asked before the divisions
// are used, and IsNup before dividing by the page count. Booklet and the types 9 and -1 are
// neither.
TEST(Nin1SettingTest, PagesPerSheetAndPosterDivisions) {
  struct Case {
    int32_t enabled;
    int32_t type;
    int32_t pages;
    int32_t divisions;
    bool nup;
    bool poster;
    bool rotated;
  } cases[] = {
      {1, kNin1Type2in1, 2, 1, true, false, true},
      {1, kNin1Type4in1, 4, 1, true, false, false},
      {1, kNin1Type6in1, 6, 1, true, false, true},
      {1, kNin1Type9in1, 9, 1, true, false, false},
      {1, kNin1Type16in1, 16, 1, true, false, false},
      {1, kNin1TypePoster22, 0, 2, false, true, false},
      {1, kNin1TypePoster33, 0, 3, false, true, false},
      {1, kNin1TypePoster44, 0, 4, false, true, false},
      {1, kNin1TypeBooklet, 0, 1, false, false, false},
      {1, 9, 0, 1, false, false, false},
      {1, -1, 0, 1, false, false, false},
      {0, kNin1Type4in1, 0, 1, false, false, false},
      {0, kNin1TypePoster33, 0, 3, false, false, false},
      {0, kNin1Type2in1, 0, 1, false, false, false},
  };
  for (const Case& c : cases) {
    CXDNin1Setting setting;
    setting.enabled = c.enabled;
    setting.type = c.type;
    EXPECT_EQ(setting.GetPagesPerSheet(), c.pages) << c.enabled << " " << c.type;
    EXPECT_EQ(setting.GetPosterDivisions(), c.divisions) << c.enabled << " " << c.type;
    EXPECT_EQ(setting.IsNup(), c.nup) << c.enabled << " " << c.type;
    EXPECT_EQ(setting.IsPoster(), c.poster) << c.enabled << " " << c.type;
    EXPECT_EQ(setting.HasRotatedCells(), c.rotated) << c.enabled << " " << c.type;
  }
}

// Two pages have just one neighbour relation, so a vertical order says no more than which page
// comes first: top to bottom becomes left to right, bottom to top becomes right to left. With four
// or six pages the order is kept as set.
TEST(Nin1SettingTest, TwoPageSheetsOrderVerticalAsHorizontal) {
  struct Case {
    int32_t type;
    int32_t order;
    int32_t effective;
  } cases[] = {
      {kNin1Type2in1, kNin1OrderTopToBottom, kNin1OrderLeftToRight},
      {kNin1Type2in1, kNin1OrderBottomToTop, kNin1OrderRightToLeft},
      {kNin1Type2in1, kNin1OrderRightToLeft, kNin1OrderRightToLeft},
      {kNin1Type2in1, kNin1OrderUpperRightRows, kNin1OrderUpperRightRows},
      {kNin1Type4in1, kNin1OrderBottomToTop, kNin1OrderBottomToTop},
      {kNin1Type6in1, kNin1OrderTopToBottom, kNin1OrderTopToBottom},
  };
  for (const Case& c : cases) {
    CXDNin1Setting setting;
    setting.type = c.type;
    setting.orderType = c.order;
    EXPECT_EQ(setting.GetEffectiveOrder(), c.effective) << c.type << " " << c.order;
  }
}

// Side 1 is the front; 0 and 2 both give the back. The tray is returned with its own text, so it
// stays good when the cover settings change or go away.
TEST(CoverSettingsTest, GetTrayCopiesTheSidesTray) {
  CXDCoverSettings covers;
  covers.front.tray.trayIndex = 2;
  covers.front.tray.deviceTrayName.Assign(u"Tray2");
  covers.back.tray.trayIndex = 3;
  covers.back.tray.deviceTrayName.Assign(u"Tray3");
  CXDTraySetting front = covers.GetTray(1);
  EXPECT_EQ(front.trayIndex, 2);
  EXPECT_EQ(TextOf(front.deviceTrayName), u"Tray2");
  EXPECT_NE(front.deviceTrayName.Get(), covers.front.tray.deviceTrayName.Get());
  EXPECT_EQ(covers.GetTray(0).trayIndex, 3);
  EXPECT_EQ(covers.GetTray(2).trayIndex, 3);

  CXDCoverSettings copy(covers);
  covers.back.tray.deviceTrayName.Assign(u"Other");
  EXPECT_EQ(TextOf(copy.back.tray.deviceTrayName), u"Tray3");
}

// The text is not empty while the option is off, so the option and not the text tells whether a
// chapter is set.
TEST(OptionTextTest, DefaultIsOffAndUndefined) {
  CXDOptionText chapter;
  EXPECT_EQ(chapter.option, 0);
  EXPECT_EQ(TextOf(chapter.text), u"_Undefined_");
}

}  // namespace
