// Layout settings read from whole print tickets: the job read with its covers, booklet,
// half-paper, combination, chapter and per-page rules; page reads after it; reads that
// fail and leave the settings as they were; and the tickets of real documents.
#include "xps/filter/filters/layout/settings/layout_settings_reader.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/filter/filters/layout/support/layout_fixture.h"

#include "tests/support/dom_documents.h"
#include "tests/support/test_package.h"
#include "tests/support/ticket_builder.h"

namespace {

using xps_test::ComRef;
using xps_test::TicketBuilder;
using xps_test::TicketNs;

// The result of a read that lacks a value it cannot do without.
constexpr HRESULT kNotFound = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
constexpr TicketNs kZodm = TicketNs::kZodm;
using Runs = std::vector<std::pair<uint32_t, uint32_t>>;
using layout_test::Build;

// Copies the set's runs into a vector of inclusive first and last pairs, so that a failed
// comparison prints them.
Runs RunsOf(const CXDPageSet& pages) {
  return Runs(pages.GetRuns().begin(), pages.GetRuns().end());
}

using layout_test::Utf8;

using layout_test::Basics;
using layout_test::Cover;
using layout_test::Feature;
using layout_test::HalfPaper;
using layout_test::Paper;
using layout_test::PerPageList;
using layout_test::QuarterPaper;
using layout_test::Ticket;

// Marks in the current settings that a failed read must leave in place.
void Mark(CXDLayoutSettingsReader* reader) {
  // The marks are spread over the settings and the job state, because a read fills both and a
  // failure must undo neither in part.
  reader->Current().outputTray = 9;
  reader->Current().paperSizes.output.name.Assign(u"Mark");
  reader->Current().nin1.enabled = 1;
  // No ticket in these tests names sheet 77, so it can only come from here.
  reader->Job().chapterSheets.Insert(77);
}

// Checks what Mark set, and also that half paper was not switched on by a read that failed later.
void ExpectMarked(const CXDLayoutSettingsReader& reader) {
  EXPECT_EQ(reader.Current().outputTray, 9);
  EXPECT_EQ(Utf8(reader.Current().paperSizes.output.name.Text()), "Mark");
  EXPECT_EQ(reader.Current().nin1.enabled, 1);
  EXPECT_EQ(RunsOf(reader.Job().chapterSheets), (Runs{{77, 77}}));
  EXPECT_EQ(reader.Job().halfPaperOutput, 0);
}

// Basics gives only the papers and the orientation needed for a successful read; the rest must
// come out as defaults.
TEST(LayoutSettingsReaderTest, APlainJobReadsTheDefaults) {
  ComRef<IXMLDOMDocument2> ticket = Ticket([](TicketBuilder& t) { Basics(t); });
  ASSERT_TRUE(ticket);
  CXDLayoutSettingsReader reader;
  // No image shift in the ticket: S_FALSE.
  EXPECT_EQ(reader.ReadLayoutSettings(ticket), S_FALSE);
  // A reference into the reader, so it shows the result of the latest read.
  const CXDLayoutSettings& s = reader.Current();
  EXPECT_EQ(Utf8(s.paperSizes.output.name.Text()), "A4");
  EXPECT_EQ(Utf8(s.paperSizes.output.deviceName.Text()), "A4");
  EXPECT_EQ(s.orientation, kOrientationPortrait);
  EXPECT_EQ(s.duplex.type, kDuplexSimplex);
  EXPECT_EQ(s.nin1.enabled, 0);
  EXPECT_EQ(s.covers.front.on, 0);
  EXPECT_EQ(reader.Job().halfPaperOutput, 0);
  // A job read creates the counter even when the ticket has no combination; it is then present but
  // inactive.
  ASSERT_TRUE(reader.Job().combination.has_value());
  EXPECT_FALSE(reader.Job().combination->IsActive());
  EXPECT_EQ(reader.ReadLayoutSettings(nullptr), E_POINTER);
  EXPECT_EQ(reader.ReadPageLayoutSettings(nullptr), E_POINTER);
}

// Each ticket lacks one thing that the read needs. The read must work on copies or check first,
// since nothing it has found by then may show in the settings or the job.
TEST(LayoutSettingsReaderTest, AFailedReadLeavesSettingsAndJobAsTheyWere) {
  struct Case {
    const char* what;
    Build build;
    HRESULT result;
  } cases[] = {
      {"no output paper", [](TicketBuilder& t) { Basics(t, nullptr); }, kNotFound},
      {"no orientation",
       [](TicketBuilder& t) {
         // Both papers are complete here, so the missing orientation is the only reason for the
         // failure.
         Paper(t, "PageZOdmPaperSize", "A4", 21000, 29700, "A4");
         Paper(t, "PageZOdmOutputPaperSize", "A4", 21000, 29700, "A4");
       },
       kNotFound},
      {"an output paper without a device name",
       [](TicketBuilder& t) {
         Paper(t, "PageZOdmPaperSize", "A4", 21000, 29700, "A4");
         // Only the output paper lacks its device name; the name "A4" alone is not enough.
         Paper(t, "PageZOdmOutputPaperSize", "A4", 21000, 29700, nullptr);
         Feature(t, "PageZOdmPaperOrientation", "Portrait");
       },
       kNotFound},
      {"an input tray outside the table without a device name",
       [](TicketBuilder& t) {
         Basics(t);
         // For a tray outside the table the device's name is the only way to address it, so
         // without one the read fails.
         Feature(t, "PageZOdmInputTray", "TRAY99");
       },
       kNotFound},
      {"adhesive binding without a half paper size",
       [](TicketBuilder& t) {
         Basics(t);
         Feature(t, "PageZOdmAdhesiveBind", "ON");
         Feature(t, "JobZOdmChapter", "ON");
         // The chapter list is valid, so sheet 3 would show up beside 77 if chapters were stored
         // before the half paper was found missing.
         t.Zodm("JobZOdmChapterText", "").Scored(kZodm, "Ref", "3", "string").End();
       },
       kNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ComRef<IXMLDOMDocument2> ticket = Ticket(c.build);
    ASSERT_TRUE(ticket);
    CXDLayoutSettingsReader reader;
    Mark(&reader);
    EXPECT_EQ(reader.ReadLayoutSettings(ticket), c.result);
    ExpectMarked(reader);
    // The counter is made only by a job read that succeeds.
    EXPECT_FALSE(reader.Job().combination.has_value());
  }
}

// A tray in the table is usable without a device name, which gives S_FALSE and an empty name. A
// tray outside the table gets index 0 and is known by its device name only. No tray at all is a
// plain success with index 0.
TEST(LayoutSettingsReaderTest, InputTrays) {
  struct Case {
    const char* tray;
    const char* deviceName;
    HRESULT result;
    int32_t index;
    const char* name;
  } cases[] = {
      {"TRAY3", nullptr, S_FALSE, 4, ""},
      {"TRAY3", "Deck3", S_OK, 4, "Deck3"},
      {"TRAY99", "Deck9", S_OK, 0, "Deck9"},
      {nullptr, nullptr, S_OK, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tray != nullptr ? c.tray : "(none)");
    ComRef<IXMLDOMDocument2> ticket = Ticket([&](TicketBuilder& t) {
      Basics(t);
      if (c.tray == nullptr)
        return;
      // The feature stays open so that the device's name lands inside its option; End closes it
      // after that.
      t.Zodm("PageZOdmInputTray", c.tray);
      if (c.deviceName != nullptr)
        t.Scored(kZodm, "ZODevicePrintTicketName", t.Name(TicketNs::kZo, c.deviceName), "QName");
      t.End();
    });
    ASSERT_TRUE(ticket);
    CXDLayoutSettingsReader reader;
    // A tray named by an earlier page is not carried over to a page without a tray.
    reader.Current().inputTray.trayIndex = 5;
    // Both fields are filled beforehand, so the expected 0 and empty name prove that the read
    // clears them.
    reader.Current().inputTray.deviceTrayName.Assign(u"Earlier");
    EXPECT_EQ(reader.ReadPageLayoutSettings(ticket), c.result);
    EXPECT_EQ(reader.Current().inputTray.trayIndex, c.index);
    EXPECT_EQ(Utf8(reader.Current().inputTray.deviceTrayName.Text()), c.name);
  }
}

// What one job ticket makes of the settings and the job state.
struct JobCase {
  // Shown in the trace when a case fails.
  const char* what;
  Build build;
  // Called after a successful read, with the settings and the job state it left.
  std::function<void(const CXDLayoutSettings&, const CXDLayoutJobState&)> check;
};

// Reads each case's ticket as a job with a new reader and hands the result to the case's check, so
// the cases can't influence each other.
void RunJobCases(const std::vector<JobCase>& cases) {
  for (const JobCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The case's features first: a reader takes the first feature of a name.
    ComRef<IXMLDOMDocument2> ticket = Ticket([&](TicketBuilder& t) {
      c.build(t);
      // Basics supplies the papers and the orientation, so a case needs to write only what it is
      // about.
      Basics(t);
    });
    ASSERT_TRUE(ticket);
    CXDLayoutSettingsReader reader;
    const HRESULT hr = reader.ReadLayoutSettings(ticket);
    // S_FALSE counts as success: most of these tickets have no image shift and would give it.
    EXPECT_TRUE(SUCCEEDED(hr)) << std::hex << hr;
    c.check(reader.Current(), reader.Job());
  }
}

// Booklets, adhesive binding and combinations decide together which paper the filter lays out on:
// the ticket's output paper, or its half or quarter size when the device or a later step puts the
// sheets together.
TEST(LayoutSettingsReaderTest, BookletsAndHalfPaper) {
  RunJobCases({
      {"duplex with an N-in-1 booklet is a booklet",
       [](TicketBuilder& t) {
         // The booklet type and its binding side are both nested in the N-in-1 option, while the
         // duplex type is a feature of its own.
         t.Zodm("PageZOdmNin1", "ON")
             .Zodm("PageZOdmNin1Type", "Booklet")
             .End()
             .Zodm("PageZOdmBookletBindingType", "Right")
             .End()
             .End();
         Feature(t, "PageZOdmDuplexType", "Duplex");
       },
       [](const CXDLayoutSettings& s, const CXDLayoutJobState& job) {
         // Two settings merge into one: duplex and the N-in-1 booklet become the booklet type, and
         // the N-in-1 is switched off. The binding side moves to the duplex settings and to the
         // side the filter binds on.
         EXPECT_EQ(s.duplex.type, kDuplexBooklet);
         EXPECT_EQ(s.duplex.bookletBindingType, kBookletBindingRight);
         EXPECT_EQ(s.bindingForFilter.side, kBindingSideRight);
         EXPECT_EQ(s.nin1.enabled, 0);
         EXPECT_EQ(job.halfPaperOutput, 0);
       }},
      {"a booklet the device makes prints half paper, duplex",
       [](TicketBuilder& t) {
         HalfPaper(t);
         t.Zodm("PageZOdmDuplexType", "Booklet")
             .Zodm("PageZOdmBookletBindingType", "Top")
             .End()
             .End();
         // This property decides who makes the booklet. With "Printer" the filter delivers plain
         // duplex pages of half size.
         t.Property(kZodm, "ZOdmFeatureBookletPrint", "Printer");
       },
       [](const CXDLayoutSettings& s, const CXDLayoutJobState& job) {
         EXPECT_EQ(job.halfPaperOutput, 1);
         EXPECT_EQ(Utf8(s.paperSizes.output.name.Text()), "A5");
         // The type is no longer a booklet, so the filter does not arrange the pages a second
         // time.
         EXPECT_EQ(s.duplex.type, kDuplexDuplex);
         EXPECT_EQ(Utf8(s.bookletPrint.Text()), "Printer");
       }},
      {"a booklet the filter makes binds along the long side",
       [](TicketBuilder& t) {
         // The ticket asks for binding at the top, which is a short side of the portrait A4 page.
         t.Zodm("PageZOdmDuplexType", "Booklet")
             .Zodm("PageZOdmBookletBindingType", "Top")
             .End()
             .End();
         t.Property(kZodm, "ZOdmFeatureBookletPrint", "Driver");
       },
       [](const CXDLayoutSettings& s, const CXDLayoutJobState& job) {
         EXPECT_EQ(job.halfPaperOutput, 0);
         EXPECT_EQ(s.duplex.type, kDuplexBooklet);
         // The long side of a portrait page is the left or right one, so Top becomes Left, and the
         // filter's binding side follows it.
         EXPECT_EQ(s.duplex.bookletBindingType, kBookletBindingLeft);
         EXPECT_EQ(s.bindingForFilter.side, kBindingSideLeft);
       }},
      {"a booklet without reduction is the device's, on half paper",
       [](TicketBuilder& t) {
         HalfPaper(t);
         // No property names the maker here: this type alone makes the booklet the device's.
         Feature(t, "PageZOdmDuplexType", "BookletNoreduction");
       },
       [](const CXDLayoutSettings& s, const CXDLayoutJobState& job) {
         EXPECT_EQ(job.halfPaperOutput, 1);
         EXPECT_EQ(Utf8(s.paperSizes.output.name.Text()), "A5");
         EXPECT_EQ(s.duplex.type, kDuplexDuplex);
       }},
      {"adhesive binding prints half paper",
       [](TicketBuilder& t) {
         // The half size has to be in the ticket, as adhesive binding without it makes the read
         // fail.
         HalfPaper(t);
         Feature(t, "PageZOdmAdhesiveBind", "ON");
       },
       [](const CXDLayoutSettings& s, const CXDLayoutJobState& job) {
         EXPECT_EQ(s.adhesiveBind, 1);
         EXPECT_EQ(job.halfPaperOutput, 1);
         // Sizes are in 1/100 mm, so 14800 is the 148 mm width of A5, half of the A4 sheet.
         EXPECT_EQ(s.paperSizes.output.width, 14800);
       }},
      {"adhesive binding with PaperSizeTwice keeps the ticket's output paper",
       [](TicketBuilder& t) {
         HalfPaper(t);
         Feature(t, "PageZOdmOutputPaperSize", "PaperSizeTwice");
         Feature(t, "PageZOdmAdhesiveBind", "ON");
       },
       [](const CXDLayoutSettings& s, const CXDLayoutJobState& job) {
         // The half size is in the ticket but is not used: with PaperSizeTwice the output paper
         // stays A4.
         EXPECT_EQ(job.halfPaperOutput, 0);
         EXPECT_EQ(s.paperSizes.paperSizeTwice, 1);
         EXPECT_EQ(Utf8(s.paperSizes.output.name.Text()), "A4");
       }},
      {"a 4Repeat combination prints quarter paper",
       [](TicketBuilder& t) {
         HalfPaper(t);
         // The ticket offers half and quarter sizes, so the A6 result shows which of them was
         // chosen.
         QuarterPaper(t);
         t.Zodm("JobZOdmCombination", "ON").End();
         Feature(t, "JobZOdmCombinationType", "4Repeat");
       },
       [](const CXDLayoutSettings& s, const CXDLayoutJobState& job) {
         EXPECT_EQ(job.combinationOn, 1);
         EXPECT_EQ(job.fourRepeat, 1);
         ASSERT_TRUE(job.combination.has_value());
         EXPECT_FALSE(job.combination->IsActive()) << "only 2In1 alternates sides";
         // The flag is set for quarter paper too, so it says that the paper was replaced, not that
         // it is half the size.
         EXPECT_EQ(job.halfPaperOutput, 1);
         EXPECT_EQ(Utf8(s.paperSizes.output.name.Text()), "A6");
       }},
      {"a 2In1 combination prints half paper and alternates sides",
       [](TicketBuilder& t) {
         HalfPaper(t);
         Feature(t, "JobZOdmCombination", "ON");
         Feature(t, "JobZOdmCombinationType", "2In1");
       },
       [](const CXDLayoutSettings& s, const CXDLayoutJobState& job) {
         EXPECT_EQ(job.combinationOn, 1);
         EXPECT_EQ(job.fourRepeat, 0);
         // The check must stop the case before the next line, since reading an empty optional is
         // undefined.
         ASSERT_TRUE(job.combination.has_value());
         EXPECT_TRUE(job.combination->IsActive());
         EXPECT_EQ(job.halfPaperOutput, 1);
         EXPECT_EQ(Utf8(s.paperSizes.output.name.Text()), "A5");
       }},
      {"a combination that is off changes no paper",
       [](TicketBuilder& t) {
         Feature(t, "JobZOdmCombination", "OFF");
         // The type is still in the ticket, so only the switch keeps A4 and the combination off.
         Feature(t, "JobZOdmCombinationType", "2In1");
       },
       [](const CXDLayoutSettings& s, const CXDLayoutJobState& job) {
         EXPECT_EQ(job.combinationOn, 0);
         EXPECT_EQ(job.halfPaperOutput, 0);
         EXPECT_EQ(Utf8(s.paperSizes.output.name.Text()), "A4");
       }},
  });
}

// Covers depend on the duplex type, the tray and who prints them; shifts depend on who makes them
// and, for the bind shift, on a binding side. The cases give one condition at a time.
TEST(LayoutSettingsReaderTest, CoversShiftsAndDeviceValues) {
  RunJobCases({
      {"a two-sided front cover goes in a one-sided job",
       [](TicketBuilder& t) { Cover(t, "Front", "PrintDuplex", "TRAY3", "Deck3"); },
       [](const CXDLayoutSettings& s, const CXDLayoutJobState&) {
         // The tray is known and named by the device, so the one-sided job is the only reason to
         // drop the cover.
         EXPECT_EQ(s.covers.front.on, 0);
       }},
      {"a two-sided front cover stays in a duplex job",
       [](TicketBuilder& t) {
         Cover(t, "Front", "PrintDuplex", "TRAY3", "Deck3");
         Feature(t, "PageZOdmDuplexType", "Duplex");
       },
       [](const CXDLayoutSettings& s, const CXDLayoutJobState&) {
         EXPECT_EQ(s.covers.front.on, 1);
         EXPECT_EQ(s.covers.front.mode, kCoverModePrintDuplex);
         // The index in the table is one above the number in the tray's name: TRAY3 gives 4.
         EXPECT_EQ(s.covers.front.tray.trayIndex, 4);
         EXPECT_EQ(Utf8(s.covers.front.tray.deviceTrayName.Text()), "Deck3");
       }},
      {"a cover on an unknown tray stays only when the device names the tray",
       [](TicketBuilder& t) {
         // The two covers use the same unknown tray and differ in the device's name only. Without
         // it the cover is dropped, and unlike an unknown input tray this does not fail the read.
         Cover(t, "Front", "PrintSimplex", "TRAY99", nullptr);
         Cover(t, "Back", "PrintSimplex", "TRAY99", "Deck9");
       },
       [](const CXDLayoutSettings& s, const CXDLayoutJobState&) {
         EXPECT_EQ(s.covers.front.on, 0);
         EXPECT_EQ(s.covers.back.on, 1);
         EXPECT_EQ(Utf8(s.covers.back.tray.deviceTrayName.Text()), "Deck9");
       }},
      {"a cover the device prints is not read",
       [](TicketBuilder& t) {
         // The same cover is kept in a job without the property below, so the property is what
         // turns it off.
         Cover(t, "Front", "PrintSimplex", "TRAY3", nullptr);
         t.Property(kZodm, "ZOdmFeatureFCoverPrint", "Printer");
       },
       [](const CXDLayoutSettings& s, const CXDLayoutJobState&) {
         EXPECT_EQ(s.covers.front.on, 0);
       }},
      {"a booklet with a back cover only gets a blank front cover on the same tray",
       [](TicketBuilder& t) {
         // The ticket has no front cover; the read adds one because a booklet's front and back
         // cover share a sheet.
         Cover(t, "Back", "PrintSimplex", "TRAY2", "Deck2");
         Feature(t, "PageZOdmDuplexType", "Booklet");
       },
       [](const CXDLayoutSettings& s, const CXDLayoutJobState&) {
         EXPECT_EQ(s.covers.front.on, 1);
         EXPECT_EQ(s.covers.front.mode, kCoverModeBlank);
         // TRAY2 has index 3. The index is taken over from the back cover, but the device's name
         // "Deck2" is not.
         EXPECT_EQ(s.covers.front.tray.trayIndex, 3);
         EXPECT_EQ(Utf8(s.covers.front.tray.deviceTrayName.Text()), "");
       }},
      {"image shift read when the filter shifts",
       [](TicketBuilder& t) {
         Feature(t, "PageZOdmImageShift", "ON");
         for (const char* length :
              {"FrontHorizontal", "FrontVertical", "BackHorizontal", "BackVertical"}) {
           // The four lengths are separate features whose names differ in the ending only; the
           // filter reads them when it does the shift itself.
           t.Zodm(std::string("PageZOdmImageShiftLength") + length, "")
               .Scored(kZodm, "Ref", "-300")
               .End();
         }
       },
       [](const CXDLayoutSettings& s, const CXDLayoutJobState&) {
         EXPECT_EQ(s.imageShift.on, 1);
         // The last of the four lengths, which also shows that a negative shift keeps its sign.
         EXPECT_EQ(s.imageShift.backVertical, -300);
       }},
      {"no image shift when the device shifts",
       [](TicketBuilder& t) {
         Feature(t, "PageZOdmImageShift", "ON");
         t.Property(kZodm, "ZOdmImageShiftPrint", "Printer");
       },
       [](const CXDLayoutSettings& s, const CXDLayoutJobState&) {
         // The switch in the ticket is on, but the filter must leave it off, or the page would be
         // shifted twice.
         EXPECT_EQ(s.imageShift.on, 0);
         EXPECT_EQ(Utf8(s.imageShiftPrint.Text()), "Printer");
       }},
      {"bind shift needs a binding side",
       [](TicketBuilder& t) {
         t.Zodm("PageZOdmBindShift", "ON").Zodm("PageZOdmBindShiftLengthSame", "ON").End().End();
         t.Zodm("PageZOdmBindShiftLengthFront", "").Scored(kZodm, "Ref", "500").End();
       },
       [](const CXDLayoutSettings& s, const CXDLayoutJobState&) {
         // The length is read all the same; only the switch is cleared, as there is no side to
         // shift away from.
         EXPECT_EQ(s.bindShift.on, 0);
         EXPECT_EQ(s.bindShift.frontLength, 500);
       }},
      {"bind shift and scaling with a binding side",
       [](TicketBuilder& t) {
         t.Zodm("PageZOdmBindShift", "ON").Zodm("PageZOdmBindShiftLengthSame", "ON").End().End();
         t.Zodm("PageZOdmBindShiftLengthFront", "").Scored(kZodm, "Ref", "500").End();
         // One value gives both the side and the kind of edge: Top, on the long edge.
         Feature(t, "PageZOdmBindingForFilter", "LongedgeTop");
         t.Zodm("PageZOdmScaling", "Manual").Scored(kZodm, "Ref", "70").End();
       },
       [](const CXDLayoutSettings& s, const CXDLayoutJobState&) {
         EXPECT_EQ(s.bindShift.on, 1);
         EXPECT_EQ(s.bindingForFilter.side, kBindingSideTop);
         EXPECT_EQ(s.bindingForFilter.edgeKind, 1);
         EXPECT_EQ(s.scaling.manual, 1);
         EXPECT_EQ(s.scaling.scale, 70);
       }},
  });
}

// Chapters come from two sources, the chapter list and the per-page list, and both end up in
// chapterSheets.
TEST(LayoutSettingsReaderTest, ChaptersAndPerPageSettings) {
  RunJobCases({
      {"chapters start at the listed sheets",
       [](TicketBuilder& t) {
         Feature(t, "JobZOdmChapter", "ON");
         t.Zodm("JobZOdmChapterText", "").Scored(kZodm, "Ref", "1,5-6", "string").End();
       },
       [](const CXDLayoutSettings&, const CXDLayoutJobState& job) {
         // Sheets 5 and 6 each start a chapter; they are stored as one run because they are
         // neighbours.
         EXPECT_EQ(RunsOf(job.chapterSheets), (Runs{{1, 1}, {5, 6}}));
       }},
      {"a chapter list out of order is ignored",
       [](TicketBuilder& t) {
         Feature(t, "JobZOdmChapter", "ON");
         t.Zodm("JobZOdmChapterText", "").Scored(kZodm, "Ref", "5,3", "string").End();
       },
       [](const CXDLayoutSettings&, const CXDLayoutJobState& job) {
         // The whole list is dropped, the valid first number 5 included.
         EXPECT_TRUE(job.chapterSheets.IsEmpty());
       }},
      {"chapters that are off are not read",
       [](TicketBuilder& t) {
         Feature(t, "JobZOdmChapter", "OFF");
         t.Zodm("JobZOdmChapterText", "").Scored(kZodm, "Ref", "4", "string").End();
       },
       [](const CXDLayoutSettings&, const CXDLayoutJobState& job) {
         EXPECT_TRUE(job.chapterSheets.IsEmpty());
       }},
      {"per-page settings mark sheets",
       [](TicketBuilder& t) {
         // The entries are out of page order on purpose here; the result must not depend on the
         // order in the ticket. The true in the fourth one gives it a tab.
         PerPageList(t, {{"3", "PrintSimplex"},
                         {"5-6", "PrintDuplex"},
                         {"2", "Blank"},
                         {"8-9", "PrintSimplex", true},
                         {"9", "BlankFront"}});
       },
       [](const CXDLayoutSettings&, const CXDLayoutJobState& job) {
         EXPECT_EQ(RunsOf(job.simplexSheets), (Runs{{3, 3}}));
         EXPECT_EQ(RunsOf(job.duplexSheets), (Runs{{5, 6}}));
         // Sheet 3 follows the blank page 2, sheet 5 starts the two-sided run 5-6 and sheet 7
         // comes after it. The tab on 8-9 names two pages and is ignored, and BlankFront on 9
         // marks nothing.
         EXPECT_EQ(RunsOf(job.chapterSheets), (Runs{{3, 3}, {5, 5}, {7, 7}}));
       }},
      {"a per-page list that cannot be read is dropped whole",
       [](TicketBuilder& t) {
         // Element 2 has no page text.
         PerPageList(t, {{"3", "PrintSimplex"}, {nullptr, "PrintSimplex"}});
       },
       [](const CXDLayoutSettings&, const CXDLayoutJobState& job) {
         // The first entry is valid but goes too. That is stricter than an entry whose page text
         // is present but bad, which is skipped alone.
         EXPECT_TRUE(job.simplexSheets.IsEmpty());
       }},
  });
}

// After the job read, a page's ticket may change settings such as the output tray, but covers,
// chapters and adhesive binding stay as the job chose them.
TEST(LayoutSettingsReaderTest, PageReadsKeepTheJobChoices) {
  ComRef<IXMLDOMDocument2> job = Ticket([](TicketBuilder& t) {
    Basics(t);
    HalfPaper(t);
    Feature(t, "PageZOdmAdhesiveBind", "ON");
    Cover(t, "Front", "PrintSimplex", "TRAY3", nullptr);
    Feature(t, "JobZOdmChapter", "ON");
    t.Zodm("JobZOdmChapterText", "").Scored(kZodm, "Ref", "2", "string").End();
  });
  // A page of its own: no covers or chapters, another output tray; adhesive binding still
  // halves its paper.
  ComRef<IXMLDOMDocument2> page = Ticket([](TicketBuilder& t) {
    Basics(t);
    HalfPaper(t);
    Feature(t, "PageZOdmOutputTray", "Bin2");
    // A cover in a page's ticket, which the page read has to ignore.
    Cover(t, "Back", "PrintSimplex", "TRAY4", nullptr);
  });
  ASSERT_TRUE(job);
  ASSERT_TRUE(page);
  CXDLayoutSettingsReader reader;
  ASSERT_TRUE(SUCCEEDED(reader.ReadLayoutSettings(job)));
  // Marks the job's ticket as read, so that the next call of the same method is a page read.
  reader.Job().sequenceSeen = 1;
  // A copy, since the page read below changes the settings that Current refers to.
  const CXDLayoutSettings jobSettings = reader.Current();
  ASSERT_TRUE(SUCCEEDED(reader.ReadLayoutSettings(page)));
  const CXDLayoutSettings& s = reader.Current();
  EXPECT_EQ(s.covers.front.on, 1);
  EXPECT_EQ(s.covers.back.on, 0) << "covers are the job's";
  EXPECT_EQ(s.adhesiveBind, 1);
  // The page's ticket says nothing of adhesive binding, so its paper is halved only because the
  // job's choice was kept.
  EXPECT_EQ(reader.Job().halfPaperOutput, 1);
  EXPECT_EQ(RunsOf(reader.Job().chapterSheets), (Runs{{2, 2}}));
  EXPECT_EQ(s.outputTray, 4);
  // The page asks for another output tray than the job, so it can't share a sheet with pages
  // printed by the job's settings.
  EXPECT_TRUE(s.DiffersForSheet(jobSettings));
  EXPECT_FALSE(s.DiffersInOutput(s));

  // A page whose read fails leaves the settings of the page before.
  ComRef<IXMLDOMDocument2> broken = Ticket([](TicketBuilder& t) { Basics(t, nullptr); });
  ASSERT_TRUE(broken);
  // The ticket has no output paper. The tray and the half paper checked next are those of the page
  // before.
  EXPECT_EQ(reader.ReadLayoutSettings(broken), kNotFound);
  EXPECT_EQ(reader.Current().outputTray, 4);
  EXPECT_EQ(reader.Job().halfPaperOutput, 1);
}

// In an N-in-1 job the scaling applies to each page within its place, so a change of it needs no
// new sheet. Another output tray does, since a sheet goes to one tray.
TEST(LayoutSettingsReaderTest, PagesThatDifferOnlyInScalingShareASheet) {
  const auto read = [](const char* scale, const char* outputTray) {
    ComRef<IXMLDOMDocument2> ticket = Ticket([&](TicketBuilder& t) {
      Basics(t);
      t.Zodm("PageZOdmNin1", "ON").Zodm("PageZOdmNin1Type", "2in1").End().End();
      t.Zodm("PageZOdmScaling", "Manual").Scored(kZodm, "Ref", scale).End();
      Feature(t, "PageZOdmOutputTray", outputTray);
    });
    CXDLayoutSettingsReader reader;
    // An ASSERT would not compile here, because it returns without a value and the lambda has to
    // return settings.
    EXPECT_TRUE(SUCCEEDED(reader.ReadLayoutSettings(ticket)));
    // Returned by value, so the settings outlive the reader.
    return reader.Current();
  };
  const CXDLayoutSettings first = read("100", "MainTray");
  EXPECT_FALSE(read("50", "MainTray").DiffersForSheet(first));
  EXPECT_TRUE(read("100", "SubTray").DiffersForSheet(first));
}

// The ticket has no papers or orientation, so the per-page read must not depend on the rest of the
// layout settings.
TEST(LayoutSettingsReaderTest, PerPageSettingsReadAlone) {
  ComRef<IXMLDOMDocument2> ticket = Ticket([](TicketBuilder& t) {
    PerPageList(t, {{"3", "Print", true}});
  });
  ASSERT_TRUE(ticket);
  CXDLayoutSettingsReader reader;
  CXDPerPageSettings list;
  EXPECT_EQ(reader.ReadPerPageSettings(ticket, &list), S_OK);
  EXPECT_EQ(list.on, 1);
  ASSERT_EQ(list.entries.size(), 1u);
  // The tab is an object that exists only for entries that have one; the pointer being set is the
  // whole sign of it.
  EXPECT_NE(list.entries[0]->tab, nullptr);
  EXPECT_EQ(reader.ReadPerPageSettings(ticket, nullptr), E_POINTER);
  EXPECT_EQ(reader.ReadPerPageSettings(nullptr, &list), E_POINTER);
  ComRef<IXMLDOMDocument2> none = Ticket([](TicketBuilder& t) { Basics(t); });
  CXDPerPageSettings empty;
  // A ticket without a list gives "not found" and leaves the list switched off, so a caller can
  // tell it from a failure of another kind.
  EXPECT_EQ(reader.ReadPerPageSettings(none, &empty), kNotFound);
  EXPECT_EQ(empty.on, 0);
}

// The print tickets of the real documents carry none of the device's keywords: every
// read answers "not found" and leaves the settings alone.
TEST(LayoutSettingsReaderTest, CorpusTicketsLeaveTheSettingsAlone) {
  // Counts the tickets found, so that the test can't pass with nothing checked.
  size_t tickets = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(XPS_CORPUS_DIR) + "/real")) {
    if (entry.path().extension() != ".xps")
      continue;
    const xps_test::TestPackage package(entry.path().string());
    ASSERT_TRUE(package.IsOpen()) << entry.path();
    for (const std::string& name : package.EntryNames()) {
      const std::string bytes = package.Read(name);
      // Tickets are found by their root element, whatever its namespace prefix and whatever the
      // part is called.
      if (bytes.find(":PrintTicket") == std::string::npos)
        continue;
      SCOPED_TRACE(entry.path().filename().string() + " " + name);
      ComRef<IXMLDOMDocument2> ticket = xps_test::NewDocument();
      VARIANT_BOOL loaded = VARIANT_FALSE;
      ASSERT_EQ(xps_test::LoadBytes(ticket, bytes, &loaded), S_OK);
      ASSERT_EQ(loaded, VARIANT_TRUE);
      ++tickets;
      CXDLayoutSettingsReader reader;
      // The marks make a partial read visible, which settings still at their defaults would hide.
      Mark(&reader);
      EXPECT_EQ(reader.ReadLayoutSettings(ticket), kNotFound);
      EXPECT_EQ(reader.ReadPageLayoutSettings(ticket), kNotFound);
      // One check after both reads is enough, as neither may change the marks.
      ExpectMarked(reader);
      CXDPerPageSettings list;
      EXPECT_EQ(reader.ReadPerPageSettings(ticket, &list), kNotFound);
      EXPECT_TRUE(list.entries.empty());
    }
  }
  // Fails when the directory holds no document with a ticket.
  EXPECT_GT(tickets, 0u);
}

}  // namespace
