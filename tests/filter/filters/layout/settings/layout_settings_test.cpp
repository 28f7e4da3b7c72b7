// The layout settings record: which differences between two pages' settings start a new
// sheet, and how the choices are brought into agreement after reading.
#include "xps/filter/filters/layout/settings/layout_settings.h"

#include <gtest/gtest.h>

namespace {

using Change = void (*)(CXDLayoutSettings*);

// One row of the difference table. The change is applied to a fresh baseline record, and the three
// flags are the answers expected from DiffersInOutput, DiffersInOutputOrDuplex and
// DiffersForSheet, in that order. The tests widen from left to right: a row true for output is
// true for all three, the duplex type for the last two, and the N-in-1 and double binding rows for
// the last one only.
struct DifferenceCase {
  const char* what;
  Change change;
  bool output;
  bool outputOrDuplex;
  bool sheet;
};

// Baseline for both comparison tests. N-in-1 is switched on here because its type and order count
// only while it is enabled; with it off, the rows that change them would show no difference.
CXDLayoutSettings TwoInOne() {
  CXDLayoutSettings settings;
  settings.paperSizes.output.name.Assign(u"A4");
  settings.paperSizes.output.deviceName.Assign(u"A4");
  settings.nin1.enabled = 1;
  settings.nin1.type = kNin1Type4in1;
  settings.nin1.orderType = kNin1OrderLeftToRight;
  // Both binding sides start out equal to those of the other record, so a row can move one, the
  // other or both. A new sheet is expected only when both have moved.
  settings.bindingForFilter.side = kBindingSideLeft;
  settings.binding.side = kBindingSideLeft;
  return settings;
}

TEST(LayoutSettingsTest, DifferencesThatStartANewSheet) {
  const DifferenceCase cases[] = {
      {"nothing", [](CXDLayoutSettings*) {}, false, false, false},
      {"scaling",
       [](CXDLayoutSettings* s) {
         s->scaling = {1, 50};
       },
       false, false, false},
      {"orientation", [](CXDLayoutSettings* s) { s->orientation = kOrientationLandscape; }, false,
       false, false},
      {"rotate 180", [](CXDLayoutSettings* s) { s->rotate180 = 1; }, false, false, false},
      {"input paper", [](CXDLayoutSettings* s) { s->paperSizes.input.width = 100; }, false, false,
       false},
      {"output tray", [](CXDLayoutSettings* s) { s->outputTray = 2; }, true, true, true},
      {"input tray", [](CXDLayoutSettings* s) { s->inputTray.trayIndex = 3; }, true, true, true},
      {"input tray's device name only",
       [](CXDLayoutSettings* s) { s->inputTray.deviceTrayName.Assign(u"Tray3"); }, false, false,
       false},
      {"media type", [](CXDLayoutSettings* s) { s->mediaType = 3; }, true, true, true},
      {"output paper name", [](CXDLayoutSettings* s) { s->paperSizes.output.name.Assign(u"A5"); },
       true, true, true},
      {"output paper height", [](CXDLayoutSettings* s) { s->paperSizes.output.height = 100; }, true,
       true, true},
      {"output paper's device name and dots only",
       [](CXDLayoutSettings* s) {
         // The paper's name and height count as a change of output, but its device name and size
         // in dots do not, so this row changes those two alone.
         s->paperSizes.output.deviceName.Assign(u"Other");
         s->paperSizes.output.widthDots = 1;
       },
       false, false, false},
      {"duplex type", [](CXDLayoutSettings* s) { s->duplex.type = kDuplexDuplex; }, false, true,
       true},
      {"N-in-1 type", [](CXDLayoutSettings* s) { s->nin1.type = kNin1Type9in1; }, false, false,
       true},
      {"N-in-1 off", [](CXDLayoutSettings* s) { s->nin1.enabled = 0; }, false, false, true},
      {"N-in-1 order", [](CXDLayoutSettings* s) { s->nin1.orderType = kNin1OrderTopToBottom; },
       false, false, true},
      {"N-in-1 border", [](CXDLayoutSettings* s) { s->nin1.border = 1; }, false, false, false},
      {"binding for filter only",
       [](CXDLayoutSettings* s) { s->bindingForFilter.side = kBindingSideTop; }, false, false,
       false},
      {"binding only", [](CXDLayoutSettings* s) { s->binding.side = kBindingSideRight; }, false,
       false, false},
      {"both bindings",
       [](CXDLayoutSettings* s) {
         // Together with the two rows above, this shows that one matching binding side is enough
         // to keep pages on the same sheet.
         s->bindingForFilter.side = kBindingSideTop;
         s->binding.side = kBindingSideRight;
       },
       false, false, true},
      {"binding edge kinds", [](CXDLayoutSettings* s) { s->bindingForFilter.edgeKind = 2; }, false,
       false, false},
  };
  for (const DifferenceCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Both records are built anew for each row, so no change carries over into the next one.
    const CXDLayoutSettings before = TwoInOne();
    CXDLayoutSettings after = TwoInOne();
    c.change(&after);
    EXPECT_EQ(after.DiffersInOutput(before), c.output);
    EXPECT_EQ(after.DiffersInOutputOrDuplex(before), c.outputOrDuplex);
    EXPECT_EQ(after.DiffersForSheet(before), c.sheet);
    // The sheet test must give the same answer whichever page comes first, so it is asked in both
    // directions.
    EXPECT_EQ(before.DiffersForSheet(after), c.sheet);
  }
}

// With two pages on a sheet, orders are compared by the arrangement they lead to, not by the
// stored value. Top-to-bottom counts as left-to-right, and bottom-to-top counts as right-to-left.
TEST(LayoutSettingsTest, NinOneLayoutsCompareByEffectiveOrder) {
  CXDLayoutSettings a = TwoInOne();
  CXDLayoutSettings b = TwoInOne();
  a.nin1.type = b.nin1.type = kNin1Type2in1;
  a.nin1.orderType = kNin1OrderTopToBottom;  // a two-page sheet reads it as left-to-right
  EXPECT_FALSE(a.DiffersForSheet(b));
  // Record b still has left-to-right from the baseline, so the reversed order is a real difference
  // until b is reversed too.
  a.nin1.orderType = kNin1OrderBottomToTop;
  EXPECT_TRUE(a.DiffersForSheet(b));
  b.nin1.orderType = kNin1OrderRightToLeft;
  EXPECT_FALSE(a.DiffersForSheet(b));
  // Two pages without N-in-1 share the layout whatever their leftover type fields say.
  a.nin1.enabled = b.nin1.enabled = 0;
  // By now the records differ in both type and order, yet they must compare as equal because
  // N-in-1 is off in both.
  a.nin1.type = kNin1TypePoster33;
  EXPECT_FALSE(a.DiffersForSheet(b));
}

// The expect step names only the fields that Normalize has to change. An empty one means that
// every field compared by ExpectSameSettings must stay as the setup left it.
struct NormalizeCase {
  const char* what;
  Change setup;
  Change expect;  // applied to a copy of the set-up settings, which must then match
};

// Compares the fields that the normalising rows are about, not the whole record. A row that
// expects a change in some other field needs that field added here, or the expectation is not
// checked.
void ExpectSameSettings(const CXDLayoutSettings& a, const CXDLayoutSettings& b) {
  EXPECT_EQ(a.duplex.type, b.duplex.type);
  EXPECT_EQ(a.duplex.bookletBindingType, b.duplex.bookletBindingType);
  EXPECT_EQ(a.duplex.bookletBorder, b.duplex.bookletBorder);
  EXPECT_EQ(a.bindingForFilter.side, b.bindingForFilter.side);
  EXPECT_EQ(a.bindShift.on, b.bindShift.on);
  EXPECT_EQ(a.nin1.enabled, b.nin1.enabled);
  // Pointers to members let the front and back covers go through the same checks.
  for (const auto side : {&CXDCoverSettings::front, &CXDCoverSettings::back}) {
    const CXDCoverSide& x = a.covers.*side;
    const CXDCoverSide& y = b.covers.*side;
    EXPECT_EQ(x.on, y.on);
    EXPECT_EQ(x.mode, y.mode);
    EXPECT_EQ(x.tray.trayIndex, y.tray.trayIndex);
    EXPECT_EQ(x.tray.deviceNameKind, y.tray.deviceNameKind);
    EXPECT_STREQ(reinterpret_cast<const char*>(x.tray.deviceTrayName.Text()),
                 reinterpret_cast<const char*>(y.tray.deviceTrayName.Text()));
  }
}

// Left is the side a portrait booklet with the default binding type ends up with, so rows about
// covers see no binding change on top of the one they test.
void Booklet(CXDLayoutSettings* s) {
  s->duplex.type = kDuplexBooklet;
  s->bindingForFilter.side = kBindingSideLeft;
}

// Fills in the whole tray, including its name and name kind, so that a row can tell whether
// Normalize copied just the index or the entire tray to the other cover.
void SetCover(CXDCoverSide* cover, int32_t mode, int32_t tray, const char16_t* name) {
  cover->on = 1;
  cover->mode = mode;
  cover->tray.trayIndex = tray;
  cover->tray.deviceNameKind = 3;
  cover->tray.deviceTrayName.Assign(name);
}

TEST(LayoutSettingsTest, NormalizeBringsTheChoicesIntoAgreement) {
  const NormalizeCase cases[] = {
      {"simplex: a PrintDuplex front cover goes",
       [](CXDLayoutSettings* s) { SetCover(&s->covers.front, kCoverModePrintDuplex, 4, u"T"); },
       [](CXDLayoutSettings* s) { s->covers.front.on = 0; }},
      {"simplex: a PrintDuplex back cover goes, a PrintSimplex front cover stays",
       [](CXDLayoutSettings* s) {
         // The front cover is there to show that the mode decides: in a simplex job PrintDuplex is
         // switched off, while PrintSimplex stays on.
         SetCover(&s->covers.front, kCoverModePrintSimplex, 4, u"T");
         SetCover(&s->covers.back, kCoverModePrintDuplex, 5, u"U");
       },
       [](CXDLayoutSettings* s) { s->covers.back.on = 0; }},
      {"simplex: an N-in-1 booklet goes",
       [](CXDLayoutSettings* s) {
         s->nin1.enabled = 1;
         s->nin1.type = kNin1TypeBooklet;
       },
       [](CXDLayoutSettings* s) { s->nin1.enabled = 0; }},
      {"duplex: a poster goes",
       [](CXDLayoutSettings* s) {
         s->duplex.type = kDuplexDuplex;
         s->nin1.enabled = 1;
         s->nin1.type = kNin1TypePoster33;
       },
       [](CXDLayoutSettings* s) { s->nin1.enabled = 0; }},
      {"duplex: 2in1 and covers stay",
       [](CXDLayoutSettings* s) {
         s->duplex.type = kDuplexDuplex;
         s->nin1.enabled = 1;
         // The same PrintDuplex front cover that a simplex job drops is kept here, because the job
         // prints on both sides.
         SetCover(&s->covers.front, kCoverModePrintDuplex, 4, u"T");
       },
       [](CXDLayoutSettings*) {}},
      {"booklet: a lone back cover gets a blank front cover on its tray index",
       [](CXDLayoutSettings* s) {
         Booklet(s);
         SetCover(&s->covers.back, kCoverModePrintSimplex, 6, u"Back");
       },
       [](CXDLayoutSettings* s) {
         // Only the index 6 moves to the front cover. The name "Back" and name kind 3 are not
         // listed, so the new cover must keep its own default name and kind.
         s->covers.front.on = 1;
         s->covers.front.mode = kCoverModeBlank;
         s->covers.front.tray.trayIndex = 6;
       }},
      {"booklet: a lone front cover gets a blank back cover on its tray index",
       [](CXDLayoutSettings* s) {
         Booklet(s);
         SetCover(&s->covers.front, kCoverModePrintDuplex, 2, u"Front");
       },
       [](CXDLayoutSettings* s) {
         s->covers.back.on = 1;
         s->covers.back.mode = kCoverModeBlank;
         s->covers.back.tray.trayIndex = 2;
       }},
      {"booklet: with both covers the back takes the front's tray index only",
       [](CXDLayoutSettings* s) {
         Booklet(s);
         SetCover(&s->covers.front, kCoverModePrintDuplex, 2, u"Front");
         SetCover(&s->covers.back, kCoverModePrintSimplex, 7, u"Back");
       },
       [](CXDLayoutSettings* s) { s->covers.back.tray.trayIndex = 2; }},
      {"booklet without reduction: the N-in-1 booklet goes, covers pair up",
       [](CXDLayoutSettings* s) {
         s->duplex.type = kDuplexBookletNoreduction;
         s->bindingForFilter.side = kBindingSideLeft;
         s->nin1.enabled = 1;
         s->nin1.type = kNin1TypeBooklet;
         SetCover(&s->covers.back, kCoverModeBlank, 3, u"B");
       },
       [](CXDLayoutSettings* s) {
         s->nin1.enabled = 0;
         s->covers.front.on = 1;
         s->covers.front.tray.trayIndex = 3;
       }},
      {"booklet without reduction keeps its binding type",
       [](CXDLayoutSettings* s) {
         // The side and the binding type disagree on purpose, and both must survive: the binding
         // rules in the following rows apply to kDuplexBooklet, not to this type.
         s->duplex.type = kDuplexBookletNoreduction;
         s->duplex.bookletBindingType = kBookletBindingTop;
         s->bindingForFilter.side = kBindingSideRight;
       },
       [](CXDLayoutSettings*) {}},
      {"Portrait booklet bound at the top binds left",
       [](CXDLayoutSettings* s) {
         // A portrait booklet can bind left or right. Top is neither, so the type falls back to
         // left, and the filter's side then follows the type, replacing Auto.
         Booklet(s);
         s->duplex.bookletBindingType = kBookletBindingTop;
         s->bindingForFilter.side = kBindingSideAuto;
       },
       [](CXDLayoutSettings* s) {
         s->duplex.bookletBindingType = kBookletBindingLeft;
         s->bindingForFilter.side = kBindingSideLeft;
       }},
      {"Portrait booklet bound right stays right",
       [](CXDLayoutSettings* s) {
         Booklet(s);
         // The type is already allowed and stays, but the side set by Booklet is left, so it has
         // to be brought over to right.
         s->duplex.bookletBindingType = kBookletBindingRight;
       },
       [](CXDLayoutSettings* s) { s->bindingForFilter.side = kBindingSideRight; }},
      {"Landscape booklet bound left binds at the top",
       [](CXDLayoutSettings* s) {
         // No binding type is set, so the default, left, applies. Landscape pages bind at the top
         // or bottom, which turns it into top.
         Booklet(s);
         s->orientation = kOrientationLandscape;
       },
       [](CXDLayoutSettings* s) {
         s->duplex.bookletBindingType = kBookletBindingTop;
         s->bindingForFilter.side = kBindingSideTop;
       }},
      {"Landscape booklet bound at the bottom stays",
       [](CXDLayoutSettings* s) {
         Booklet(s);
         s->orientation = kOrientationLandscape;
         s->duplex.bookletBindingType = kBookletBindingBottom;
       },
       [](CXDLayoutSettings* s) { s->bindingForFilter.side = kBindingSideBottom; }},
      {"Landscape booklet of 2in1 cells (turned) binds left",
       [](CXDLayoutSettings* s) {
         // The 2in1 layout turns the cells, so a landscape page follows the portrait rule: top is
         // not allowed and becomes left.
         Booklet(s);
         s->orientation = kOrientationLandscape;
         s->nin1.enabled = 1;
         s->nin1.type = kNin1Type2in1;
         s->duplex.bookletBindingType = kBookletBindingTop;
       },
       [](CXDLayoutSettings* s) {
         s->duplex.bookletBindingType = kBookletBindingLeft;
         s->bindingForFilter.side = kBindingSideLeft;
       }},
      {"Portrait booklet of 6in1 cells (turned) binds at the top",
       [](CXDLayoutSettings* s) {
         // The reverse of the row above: turned cells make a portrait page follow the landscape
         // rule, and the default left becomes top.
         Booklet(s);
         s->nin1.enabled = 1;
         s->nin1.type = kNin1Type6in1;
       },
       [](CXDLayoutSettings* s) {
         s->duplex.bookletBindingType = kBookletBindingTop;
         s->bindingForFilter.side = kBindingSideTop;
       }},
      {"a booklet the device makes keeps its binding",
       [](CXDLayoutSettings* s) {
         // Type top with side left would be changed to left and left for an ordinary portrait
         // booklet. With bookletPrint filled in, both are kept as they are.
         Booklet(s);
         s->duplex.bookletBindingType = kBookletBindingTop;
         s->bookletPrint.Assign(u"Printer");
       },
       [](CXDLayoutSettings*) {}},
      {"no binding side: no bind shift", [](CXDLayoutSettings* s) { s->bindShift.on = 1; },
       [](CXDLayoutSettings* s) { s->bindShift.on = 0; }},
      {"a binding side keeps the bind shift",
       [](CXDLayoutSettings* s) {
         s->bindShift.on = 1;
         s->bindingForFilter.side = kBindingSideTop;
       },
       [](CXDLayoutSettings*) {}},
  };
  for (const NormalizeCase& c : cases) {
    SCOPED_TRACE(c.what);
    CXDLayoutSettings settings;
    c.setup(&settings);
    // The copy has to be taken before Normalize runs, since the expected result is the set-up
    // record plus the listed changes.
    CXDLayoutSettings expected = settings;
    c.expect(&expected);
    settings.Normalize();
    ExpectSameSettings(settings, expected);
  }
}

// The conversion moves the booklet's binding type and border from the N-in-1 fields to the duplex
// fields and then switches N-in-1 off, so that the booklet is not asked for twice.
TEST(LayoutSettingsTest, ADuplexJobWithAnNinOneBookletBecomesABooklet) {
  CXDLayoutSettings settings;
  settings.duplex.type = kDuplexDuplex;
  settings.nin1.enabled = 1;
  settings.nin1.type = kNin1TypeBooklet;
  settings.nin1.bookletBindingType = kBookletBindingRight;
  settings.nin1.bookletBorder = 1;
  settings.NormalizeBookletNup();
  EXPECT_EQ(settings.duplex.type, kDuplexBooklet);
  EXPECT_EQ(settings.duplex.bookletBindingType, kBookletBindingRight);
  EXPECT_EQ(settings.duplex.bookletBorder, 1);
  EXPECT_EQ(settings.nin1.enabled, 0);

  for (const int32_t duplex : {kDuplexSimplex, kDuplexBooklet}) {
    CXDLayoutSettings other;
    other.duplex.type = duplex;
    other.nin1 = settings.nin1;
    // The call above has already cleared the flag in the copied fields, so it is set again;
    // otherwise the loop would not test the duplex type as the reason for leaving the record
    // alone.
    other.nin1.enabled = 1;
    other.NormalizeBookletNup();
    EXPECT_EQ(other.duplex.type, duplex);
    EXPECT_EQ(other.nin1.enabled, 1);
  }
  // The booklet type alone does nothing while N-in-1 is off.
  CXDLayoutSettings off;
  off.duplex.type = kDuplexDuplex;
  off.nin1.type = kNin1TypeBooklet;
  off.NormalizeBookletNup();
  EXPECT_EQ(off.duplex.type, kDuplexDuplex);
}

TEST(LayoutSettingsTest, OrientedPaperSizesTurnForLandscape) {
  CXDLayoutSettings settings;
  settings.paperSizes.input.width = 10000;
  settings.paperSizes.input.height = 20000;
  settings.paperSizes.output.widthDots = 100;
  settings.paperSizes.output.heightDots = 200;
  settings.paperSizes.usePaperSize = 1;
  CXDPaperSizes sizes;
  settings.GetOrientedPaperSizes(&sizes);
  EXPECT_EQ(sizes.input.width, 10000);
  EXPECT_EQ(sizes.output.heightDots, 200);
  settings.orientation = kOrientationLandscape;
  // The same target is filled a second time, and the sizes come from the record again: 10000 x
  // 20000 becomes 20000 x 10000, and 100 x 200 dots becomes 200 x 100.
  settings.GetOrientedPaperSizes(&sizes);
  EXPECT_EQ(sizes.input.width, 20000);
  EXPECT_EQ(sizes.input.height, 10000);
  EXPECT_EQ(sizes.output.widthDots, 200);
  EXPECT_EQ(sizes.output.heightDots, 100);
  EXPECT_EQ(settings.paperSizes.input.width, 10000) << "the record itself stays";
  settings.GetOrientedPaperSizes(nullptr);
}

TEST(LayoutSettingsTest, FillPageFormatTakesTheOutputSide) {
  CXDLayoutSettings settings;
  settings.paperSizes.input.name.Assign(u"A3");
  settings.paperSizes.output.name.Assign(u"UserPaper7");
  settings.paperSizes.output.width = 12000;
  settings.paperSizes.output.height = 18000;
  settings.orientation = kOrientationLandscape;
  // The two bindings differ in side and kind, so the checks below can tell that the format takes
  // bindingForFilter.
  settings.bindingForFilter = {kBindingSideBottom, 2};
  settings.binding = {kBindingSideLeft, 1};
  settings.inputTray.trayIndex = 4;
  settings.inputTray.deviceTrayName.Assign(u"Deck3");
  settings.mediaType = 3;
  settings.outputTray = 5;
  CXDPageFormat format;
  // These are set beforehand to show that filling the format does not touch them.
  format.jobDuplex = 2;
  format.documentDuplex = 1;
  ASSERT_EQ(settings.FillPageFormat(&format), S_OK);
  EXPECT_TRUE(format.paper.Equals(settings.paperSizes.output));
  EXPECT_EQ(format.orientation, kOrientationLandscape);
  EXPECT_EQ(format.portrait, 0);
  EXPECT_EQ(format.bindingSide, kBindingSideBottom);
  EXPECT_EQ(format.bindingKind, 2);
  EXPECT_TRUE(format.mediaSize.mediaName.Equals(u"CustomMediaSize"));
  // The record's lengths are multiplied by ten to get micrometres, so 12000 becomes 120000. Width
  // and height are not swapped, although the page is landscape.
  EXPECT_EQ(format.mediaSize.width, 120000);
  EXPECT_EQ(format.mediaSize.height, 180000);
  EXPECT_EQ(format.inputTray.trayIndex, 4);
  EXPECT_TRUE(format.inputTray.deviceTrayName.Equals(u"Deck3"));
  EXPECT_EQ(format.mediaType, 3);
  EXPECT_EQ(format.outputTray, 5);
  EXPECT_EQ(format.jobDuplex, 2) << "the duplex fields are the job rewrite's";
  EXPECT_EQ(format.documentDuplex, 1);

  settings.orientation = kOrientationPortrait;
  ASSERT_EQ(settings.FillPageFormat(&format), S_OK);
  EXPECT_EQ(format.portrait, 1);
  EXPECT_EQ(settings.FillPageFormat(nullptr), E_POINTER);

  // A size whose micrometres do not fit leaves the format as it was.
  settings.paperSizes.output.width = 300000000;
  // 300000000 times ten is 3000000000, above the 32-bit signed limit of 2147483647. The call must
  // fail before it writes anything to the format.
  EXPECT_TRUE(FAILED(settings.FillPageFormat(&format)));
  EXPECT_EQ(format.mediaSize.width, 120000);
  EXPECT_EQ(format.portrait, 1);
}

TEST(LayoutSettingsTest, PrintableRectInXpsUnits) {
  CXDPaperSize paper;  // A4 at 600 dpi: margins 100, printable 4760 x 6815 dots
  CXDRect rect;
  // Dots are divided by the resolution and multiplied by 96: a margin of 100 dots at 600 dpi gives
  // 100 / 600 * 96 = 16.
  CXDLayoutSettings::GetPrintableRect(paper, 0, &rect);
  EXPECT_DOUBLE_EQ(rect.x, 16.0);
  EXPECT_DOUBLE_EQ(rect.y, 16.0);
  EXPECT_DOUBLE_EQ(rect.width, 4760.0 / 600 * 96);
  EXPECT_DOUBLE_EQ(rect.height, 6815.0 / 600 * 96);
  // Index 1 stands for 1200 dpi, so the same 100 dots come to half as much, 8.
  CXDLayoutSettings::GetPrintableRect(paper, 1, &rect);
  EXPECT_DOUBLE_EQ(rect.x, 8.0);
  EXPECT_DOUBLE_EQ(rect.width, 4760.0 / 1200 * 96);
  // Another resolution index leaves the rectangle alone.
  CXDLayoutSettings::GetPrintableRect(paper, 2, &rect);
  EXPECT_DOUBLE_EQ(rect.x, 8.0);
  CXDLayoutSettings::GetPrintableRect(paper, 0, nullptr);
}

TEST(LayoutSettingsTest, DefaultsAndSmallTests) {
  const CXDLayoutSettings settings;
  EXPECT_EQ(settings.orientation, kOrientationPortrait);
  EXPECT_EQ(settings.inputTray.trayIndex, 0);
  EXPECT_EQ(settings.inputTray.deviceNameKind, 1);
  EXPECT_EQ(settings.paperSizes.output.width, 21000);
  EXPECT_EQ(settings.duplex.type, kDuplexSimplex);

  // The whole name must match, including case: a different digit, a small b, a longer name and a
  // null pointer are all refused.
  EXPECT_TRUE(CXDLayoutSettings::IsThreeBind(u"3Bind"));
  EXPECT_FALSE(CXDLayoutSettings::IsThreeBind(u"4Bind"));
  EXPECT_FALSE(CXDLayoutSettings::IsThreeBind(u"3bind"));
  EXPECT_FALSE(CXDLayoutSettings::IsThreeBind(u"3Binds"));
  EXPECT_FALSE(CXDLayoutSettings::IsThreeBind(nullptr));

  CXDMediaSize a;
  CXDMediaSize b;
  // The name does not take part in the comparison, so the two stay equal until the height is
  // changed.
  b.mediaName.Assign(u"Other");
  EXPECT_TRUE(CXDLayoutSettings::MediaSizeEquals(a, b));
  b.height = 297000;
  EXPECT_FALSE(CXDLayoutSettings::MediaSizeEquals(a, b));
}

}  // namespace
