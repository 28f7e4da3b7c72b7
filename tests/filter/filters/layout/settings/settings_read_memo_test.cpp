// The memo of ticket reads: which starts it takes for the same (every field of the
// settings record, the content, the job's choices), which outcome it keeps, and reads
// through it giving exactly what reading the ticket gives.
#include "xps/filter/filters/layout/settings/settings_read_memo.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/filter/filters/layout/support/layout_fixture.h"
#include "xps/filter/filters/layout/settings/layout_settings_reader.h"

namespace {

using layout_test::Basics;
using layout_test::Feature;
using layout_test::Ticket;
using xps_test::ComRef;
using xps_test::TicketBuilder;

struct FieldCase {
  const char* field;
  std::function<void(CXDLayoutSettings&)> change;
};

// One change of each field of the record and of the records inside it.
const std::vector<FieldCase>& FieldCases() {
  static const std::vector<FieldCase> cases = {
      {"input paper name", [](CXDLayoutSettings& s) { s.paperSizes.input.name.Assign(u"A3"); }},
      {"input paper device name kind",
       [](CXDLayoutSettings& s) { s.paperSizes.input.deviceNameKind = 2; }},
      {"input paper device name",
       [](CXDLayoutSettings& s) { s.paperSizes.input.deviceName.Assign(u"ISOA4"); }},
      {"input paper width", [](CXDLayoutSettings& s) { s.paperSizes.input.width += 1; }},
      {"input paper height", [](CXDLayoutSettings& s) { s.paperSizes.input.height += 1; }},
      {"input paper width dots", [](CXDLayoutSettings& s) { s.paperSizes.input.widthDots += 1; }},
      {"input paper height dots", [](CXDLayoutSettings& s) { s.paperSizes.input.heightDots += 1; }},
      {"input paper printable width",
       [](CXDLayoutSettings& s) { s.paperSizes.input.printableWidthDots += 1; }},
      {"input paper printable height",
       [](CXDLayoutSettings& s) { s.paperSizes.input.printableHeightDots += 1; }},
      {"input paper margin x", [](CXDLayoutSettings& s) { s.paperSizes.input.marginXDots += 1; }},
      {"input paper margin y", [](CXDLayoutSettings& s) { s.paperSizes.input.marginYDots += 1; }},
      {"input paper right margin",
       [](CXDLayoutSettings& s) { s.paperSizes.input.rightMarginDots += 1; }},
      {"input paper bottom margin",
       [](CXDLayoutSettings& s) { s.paperSizes.input.bottomMarginDots += 1; }},
      {"output paper name", [](CXDLayoutSettings& s) { s.paperSizes.output.name.Assign(u"A3"); }},
      {"output paper bottom margin",
       [](CXDLayoutSettings& s) { s.paperSizes.output.bottomMarginDots += 1; }},
      {"use paper size", [](CXDLayoutSettings& s) { s.paperSizes.usePaperSize = 1; }},
      {"paper size twice", [](CXDLayoutSettings& s) { s.paperSizes.paperSizeTwice = 1; }},
      {"orientation", [](CXDLayoutSettings& s) { s.orientation = kOrientationLandscape; }},
      {"scaling mode", [](CXDLayoutSettings& s) { s.scaling.manual = 1; }},
      {"scale", [](CXDLayoutSettings& s) { s.scaling.scale = 70; }},
      {"N-in-1 on", [](CXDLayoutSettings& s) { s.nin1.enabled = 1; }},
      {"N-in-1 type", [](CXDLayoutSettings& s) { s.nin1.type = kNin1Type4in1; }},
      {"N-in-1 order", [](CXDLayoutSettings& s) { s.nin1.orderType = kNin1OrderRightToLeft; }},
      {"N-in-1 border", [](CXDLayoutSettings& s) { s.nin1.border = 1; }},
      {"N-in-1 border type", [](CXDLayoutSettings& s) { s.nin1.borderType = 1; }},
      {"poster margin line", [](CXDLayoutSettings& s) { s.nin1.posterMarginLine = 1; }},
      {"N-in-1 booklet binding", [](CXDLayoutSettings& s) { s.nin1.bookletBindingType = 2; }},
      {"N-in-1 booklet border", [](CXDLayoutSettings& s) { s.nin1.bookletBorder = 1; }},
      {"input tray", [](CXDLayoutSettings& s) { s.inputTray.trayIndex = 3; }},
      {"input tray name kind", [](CXDLayoutSettings& s) { s.inputTray.deviceNameKind = 2; }},
      {"input tray device name",
       [](CXDLayoutSettings& s) { s.inputTray.deviceTrayName.Assign(u"Deck3"); }},
      {"input tray device name empty, not null",
       [](CXDLayoutSettings& s) { s.inputTray.deviceTrayName.Assign(u""); }},
      {"output tray", [](CXDLayoutSettings& s) { s.outputTray = 2; }},
      {"rotate 180", [](CXDLayoutSettings& s) { s.rotate180 = 1; }},
      {"media type", [](CXDLayoutSettings& s) { s.mediaType = 4; }},
      {"duplex type", [](CXDLayoutSettings& s) { s.duplex.type = kDuplexDuplex; }},
      {"duplex booklet binding", [](CXDLayoutSettings& s) { s.duplex.bookletBindingType = 1; }},
      {"duplex booklet border", [](CXDLayoutSettings& s) { s.duplex.bookletBorder = 1; }},
      {"binding for filter side",
       [](CXDLayoutSettings& s) { s.bindingForFilter.side = kBindingSideTop; }},
      {"binding for filter edge", [](CXDLayoutSettings& s) { s.bindingForFilter.edgeKind = 1; }},
      {"binding side", [](CXDLayoutSettings& s) { s.binding.side = kBindingSideTop; }},
      {"binding edge", [](CXDLayoutSettings& s) { s.binding.edgeKind = 2; }},
      {"bind shift on", [](CXDLayoutSettings& s) { s.bindShift.on = 1; }},
      {"bind shift same length", [](CXDLayoutSettings& s) { s.bindShift.sameLength = 1; }},
      {"bind shift front", [](CXDLayoutSettings& s) { s.bindShift.frontLength = 500; }},
      {"bind shift back", [](CXDLayoutSettings& s) { s.bindShift.backLength = 500; }},
      {"bind shift mode", [](CXDLayoutSettings& s) { s.bindShift.mode = 1; }},
      {"image shift on", [](CXDLayoutSettings& s) { s.imageShift.on = 1; }},
      {"image shift front x", [](CXDLayoutSettings& s) { s.imageShift.frontHorizontal = 9; }},
      {"image shift front y", [](CXDLayoutSettings& s) { s.imageShift.frontVertical = 9; }},
      {"image shift back x", [](CXDLayoutSettings& s) { s.imageShift.backHorizontal = 9; }},
      {"image shift back y", [](CXDLayoutSettings& s) { s.imageShift.backVertical = 9; }},
      {"front cover on", [](CXDLayoutSettings& s) { s.covers.front.on = 1; }},
      {"front cover mode", [](CXDLayoutSettings& s) { s.covers.front.mode = 2; }},
      {"front cover tray", [](CXDLayoutSettings& s) { s.covers.front.tray.trayIndex = 3; }},
      {"back cover on", [](CXDLayoutSettings& s) { s.covers.back.on = 1; }},
      {"back cover tray name",
       [](CXDLayoutSettings& s) { s.covers.back.tray.deviceTrayName.Assign(u"Deck2"); }},
      {"adhesive binding", [](CXDLayoutSettings& s) { s.adhesiveBind = 1; }},
      {"booklet print", [](CXDLayoutSettings& s) { s.bookletPrint.Assign(u"Printer"); }},
      {"image shift print", [](CXDLayoutSettings& s) { s.imageShiftPrint.Assign(u"Driver"); }},
  };
  return cases;
}

TEST(SettingsReadMemoTest, SettingsAreTheSameOnlyWhenEveryFieldIs) {
  const CXDLayoutSettings plain;
  EXPECT_TRUE(CXDSettingsReadMemo::SameSettings(plain, CXDLayoutSettings()));
  for (const FieldCase& c : FieldCases()) {
    SCOPED_TRACE(c.field);
    CXDLayoutSettings changed;
    c.change(changed);
    EXPECT_FALSE(CXDSettingsReadMemo::SameSettings(plain, changed));
    EXPECT_FALSE(CXDSettingsReadMemo::SameSettings(changed, plain));
    EXPECT_TRUE(CXDSettingsReadMemo::SameSettings(changed, CXDLayoutSettings(changed)));
  }
}

CXDSettingsReadMemo::Start StartOf(uint64_t origin) {
  CXDSettingsReadMemo::Start start;
  start.content = CXDTicketContentId::Origin(origin);
  return start;
}

CXDSettingsReadMemo::Outcome OutcomeWithTray(int32_t outputTray) {
  CXDSettingsReadMemo::Outcome outcome;
  outcome.settings.outputTray = outputTray;
  outcome.halfPaperOutput = 1;
  outcome.result = S_FALSE;
  return outcome;
}

TEST(SettingsReadMemoTest, AReadIsFoundOnlyFromTheSameStart) {
  CXDSettingsReadMemo memo;
  const CXDSettingsReadMemo::Start start = StartOf(1);
  EXPECT_EQ(memo.Find(start), nullptr);
  memo.Remember(start, OutcomeWithTray(5));
  const CXDSettingsReadMemo::Outcome* found = memo.Find(start);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->settings.outputTray, 5);
  EXPECT_EQ(found->halfPaperOutput, 1);
  EXPECT_EQ(found->result, S_FALSE);

  const std::vector<std::pair<const char*, std::function<void(CXDSettingsReadMemo::Start&)>>>
      others = {
          {"other content", [](CXDSettingsReadMemo::Start& s) { s.content = StartOf(2).content; }},
          {"a clone of the content",
           [](CXDSettingsReadMemo::Start& s) { s.content = s.content.Cloned(); }},
          {"no content", [](CXDSettingsReadMemo::Start& s) { s.content = CXDTicketContentId(); }},
          {"other settings", [](CXDSettingsReadMemo::Start& s) { s.settings.mediaType = 1; }},
          {"half paper", [](CXDSettingsReadMemo::Start& s) { s.halfPaperOutput = 1; }},
          {"four repeat", [](CXDSettingsReadMemo::Start& s) { s.fourRepeat = 1; }},
          {"combination", [](CXDSettingsReadMemo::Start& s) { s.combined = true; }},
      };
  for (const auto& [what, change] : others) {
    SCOPED_TRACE(what);
    CXDSettingsReadMemo::Start other = start;
    change(other);
    EXPECT_EQ(memo.Find(other), nullptr);
  }
  // Nothing is found for a start without content, even one remembered.
  CXDSettingsReadMemo::Start unknown;
  memo.Remember(unknown, OutcomeWithTray(6));
  EXPECT_EQ(memo.Find(unknown), nullptr);
}

TEST(SettingsReadMemoTest, TheOldestReadMakesRoomForANewOne) {
  CXDSettingsReadMemo memo;
  for (uint64_t origin = 1; origin <= 5; ++origin)
    memo.Remember(StartOf(origin), OutcomeWithTray(static_cast<int32_t>(origin)));
  EXPECT_EQ(memo.Find(StartOf(1)), nullptr);
  for (uint64_t origin = 2; origin <= 5; ++origin) {
    const CXDSettingsReadMemo::Outcome* found = memo.Find(StartOf(origin));
    ASSERT_NE(found, nullptr) << origin;
    EXPECT_EQ(found->settings.outputTray, static_cast<int32_t>(origin));
  }
}

// Reads of document and page tickets after the job's, through the memo and straight from
// the ticket, from the same starts: each gives the same settings, flag and result. A start
// that differs in what the ticket leaves unsaid (the job's covers) reads again.
TEST(SettingsReadMemoTest, ReadsThroughTheMemoGiveWhatTheTicketGives) {
  ComRef<IXMLDOMDocument2> job = Ticket([](TicketBuilder& t) {
    Basics(t);
    t.Zodm("PageZOdmNin1", "ON").Zodm("PageZOdmNin1Type", "2in1").End().End();
  });
  ComRef<IXMLDOMDocument2> other = Ticket([](TicketBuilder& t) {
    Basics(t, "A3", "Landscape");
    Feature(t, "PageZOdmOutputTray", "Bin2");
    Feature(t, "PageZOdmAdhesiveBind", "ON");
  });
  ASSERT_TRUE(job);
  ASSERT_TRUE(other);
  CXDLayoutSettingsReader memoised;
  CXDLayoutSettingsReader direct;
  for (CXDLayoutSettingsReader* reader : {&memoised, &direct}) {
    ASSERT_TRUE(SUCCEEDED(reader->ReadLayoutSettings(job)));
    reader->Job().sequenceSeen = 1;
  }
  const CXDTicketContentId jobContent = CXDTicketContentId::Origin(1);
  const CXDTicketContentId otherContent = CXDTicketContentId::Origin(2);
  struct Read {
    const char* what;
    IXMLDOMDocument2* ticket;
    CXDTicketContentId content;
    std::function<void(CXDLayoutSettings&)> before;  // the hook's changes before the read
  };
  const auto none = [](CXDLayoutSettings&) {};
  const auto backCover = [](CXDLayoutSettings& s) {
    s.covers.back.on = 1;
    s.covers.back.tray.deviceTrayName.Assign(u"Deck4");
  };
  const auto frontCover = [](CXDLayoutSettings& s) {
    s.covers.front.on = 1;
    s.covers.front.mode = kCoverModePrintSimplex;
  };
  const Read reads[] = {
      {"a document like the job", job, jobContent.Cloned(), none},
      {"its first page", job, jobContent.Cloned().Cloned(), none},
      {"the next document", job, jobContent.Cloned(), none},
      {"its first page", job, jobContent.Cloned().Cloned(), none},
      {"a document of its own", other, otherContent, none},
      {"a document like the job again", job, jobContent.Cloned(), none},
      {"a document from another start", job, jobContent.Cloned(), backCover},
      {"its first page", job, jobContent.Cloned().Cloned(), none},
      {"a page of its own", other, otherContent.Cloned(), none},
      {"the same from another start", other, otherContent.Cloned(), frontCover},
  };
  std::vector<CXDLayoutSettings> outcomes;
  for (const Read& read : reads) {
    SCOPED_TRACE(read.what);
    read.before(memoised.Current());
    read.before(direct.Current());
    const HRESULT expected = direct.ReadLayoutSettings(read.ticket);
    EXPECT_EQ(memoised.ReadLayoutSettings(read.ticket, read.content), expected);
    EXPECT_TRUE(CXDSettingsReadMemo::SameSettings(memoised.Current(), direct.Current()));
    EXPECT_EQ(memoised.Job().halfPaperOutput, direct.Job().halfPaperOutput);
    outcomes.push_back(direct.Current());
  }
  // The cover the hook set stays through a read, so the two starts of one content give
  // two outcomes: a memo that ignored the start would have answered wrongly.
  EXPECT_FALSE(CXDSettingsReadMemo::SameSettings(outcomes[5], outcomes[6]));
  EXPECT_FALSE(CXDSettingsReadMemo::SameSettings(outcomes[8], outcomes[9]));
}

// A read from a remembered start takes the remembered outcome without reading the
// ticket: a content id promises the same markup, so here another ticket under the same id
// gives what the first one gave. The job's own read is never taken from the memo.
TEST(SettingsReadMemoTest, ARememberedReadDoesNotReadTheTicket) {
  ComRef<IXMLDOMDocument2> job = Ticket([](TicketBuilder& t) { Basics(t); });
  ComRef<IXMLDOMDocument2> landscape =
      Ticket([](TicketBuilder& t) { Basics(t, "A4", "Landscape"); });
  ASSERT_TRUE(job);
  ASSERT_TRUE(landscape);
  const CXDTicketContentId content = CXDTicketContentId::Origin(7);
  CXDLayoutSettingsReader reader;
  ASSERT_TRUE(SUCCEEDED(reader.ReadLayoutSettings(job, content)));
  const CXDLayoutSettings start = reader.Current();
  ASSERT_TRUE(SUCCEEDED(reader.ReadLayoutSettings(landscape, content)));
  EXPECT_EQ(reader.Current().orientation, kOrientationLandscape) << "the job's read";

  reader.Current() = start;
  reader.Job().sequenceSeen = 1;
  ASSERT_TRUE(SUCCEEDED(reader.ReadLayoutSettings(job, content)));
  EXPECT_EQ(reader.Current().orientation, kOrientationPortrait);
  reader.Current() = start;
  ASSERT_TRUE(SUCCEEDED(reader.ReadLayoutSettings(landscape, content)));
  EXPECT_EQ(reader.Current().orientation, kOrientationPortrait) << "from the memo";
  reader.Current() = start;
  ASSERT_TRUE(SUCCEEDED(reader.ReadLayoutSettings(landscape, CXDTicketContentId())));
  EXPECT_EQ(reader.Current().orientation, kOrientationLandscape) << "no content: read";
  EXPECT_EQ(reader.ReadLayoutSettings(nullptr, content), E_POINTER);
}

}  // namespace
