#include "xps/filter/filters/layout/settings/ticket_flag_writer.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/filter/filters/layout/support/page_fixture.h"
#include "tests/support/dom_documents.h"
#include "tests/support/fake_fixed_page.h"
#include "tests/support/markup_tree.h"
#include "tests/support/part_content.h"
#include "tests/support/recording_consumer.h"
#include "tests/support/ticket_xml.h"
#include "xps/filter/filters/layout/settings/ticket_flags.h"
#include "xps/filter/filters/layout/sheets/blank_page.h"
#include "xps/filter/framework/bstr.h"

using layout_test::TestPage;
using xps_test::ComRef;
using xps_test::FakeFixedPage;
using xps_test::MarkupElement;
using xps_test::RecordingConsumer;

namespace {

constexpr char16_t kPageUri[] = u"/Documents/1/Pages/1.fpage";

// Feature name to the name of its option, for every feature of a ticket.
std::map<std::string, std::string> FeatureOptions(const std::string& xml) {
  MarkupElement root;
  EXPECT_TRUE(xps_test::ParseMarkupTree(xml, &root)) << xml;
  std::map<std::string, std::string> out;
  for (const MarkupElement& feature : root.children) {
    if (feature.name != "psf:Feature" || feature.Attribute("name") == nullptr)
      continue;
    std::string option;
    for (const MarkupElement& child : feature.children) {
      if (child.name == "psf:Option" && child.Attribute("name") != nullptr)
        option = *child.Attribute("name");
    }
    out[*feature.Attribute("name")] = option;
  }
  return out;
}

// The features of the ticket now attached to the page.
std::map<std::string, std::string> TicketOf(FakeFixedPage* page) {
  return FeatureOptions(xps_test::PartContent(page->ticket()));
}

CXDPageFormat Format() {
  CXDPageFormat format;
  format.portrait = 0;
  format.mediaType = 2;
  format.outputTray = 3;
  format.inputTray.trayIndex = 4;
  format.paper.name.Assign(u"A4");
  format.paper.deviceName.Assign(u"ISOA4");
  EXPECT_EQ(MakeMediaSize(&format.mediaSize, format.paper), S_OK);
  return format;
}

class TicketFlagWriterTest : public testing::Test {
 protected:
  // The page's ticket rewritten in place with flags and the format above.
  HRESULT Rewrite(FakeFixedPage* part, int flags, const CXDPageFormat& format = Format()) {
    TestPage page({816, 1056}, {0, 0, 816, 1056}, part);
    page.AddTicketFlags(flags);
    page.SetPageFormat(format);
    return page.WritePrintTicketInPlace(part, consumer_);
  }

  ComRef<RecordingConsumer> consumer_ = RecordingConsumer::Create();
};

TEST_F(TicketFlagWriterTest, EachFlagMakesItsChange) {
  const std::string own =
      xps_test::TicketXml(xps_test::PskFeature("PageOrientation", "Portrait") +
                          xps_test::ZodmFeature("PageZOdmPaperOrientation", "Portrait") +
                          xps_test::PskFeature("PageOutputColor", "Color") +
                          "<psf:Feature name=\"zo:PageDuplex\"><psf:Option "
                          "name=\"zo:TwoSidedLongEdge\"/></psf:Feature>" +
                          xps_test::ZodmFeature("PageZOdmDuplexType", "Duplex") +
                          xps_test::PskFeature("PageForceFrontSide", "ForceFrontSide"));
  const struct {
    const char* label;
    int flags;
    std::map<std::string, std::string> present;
    std::vector<std::string> absent;
  } cases[] = {
      {"no flags: the ticket as it was",
       0,
       {{"psk:PageOrientation", "psk:Portrait"}, {"zo:PageDuplex", "zo:TwoSidedLongEdge"}},
       {}},
      {"orientation",
       TF_ORIENTATION,
       {{"psk:PageOrientation", "psk:Landscape"},
        {"zodm:PageZOdmPaperOrientation", "zodm:Landscape"}},
       {}},
      {"orientation written, then deleted",
       TF_ORIENTATION | TF_DELETE_ORIENTATION,
       {{"psk:PageOutputColor", "psk:Color"}},
       {"psk:PageOrientation", "zodm:PageZOdmPaperOrientation"}},
      {"simplex",
       TF_SIMPLEX,
       {{"zo:PageDuplex", "zo:OneSided"}, {"zodm:PageZOdmDuplexType", "zodm:Simplex"}},
       {}},
      {"duplex written, then deleted",
       TF_SIMPLEX | TF_DELETE_DUPLEX,
       {},
       {"zo:PageDuplex", "zodm:PageZOdmDuplexType"}},
      {"blank page", TF_INSERT_BLANK, {{"zo:PageFilterInsertPageType", "zo:BlankPage"}}, {}},
      {"media type and trays",
       TF_MEDIA_TYPE | TF_OUTPUT_BIN | TF_INPUT_BIN,
       {{"psk:PageMediaType", "psk:Recycled"},
        {"psk:PageOutputBin", "zo:Bin1"},
        {"psk:PageInputBin", "zo:TRAY3"}},
       {}},
      {"force front side deleted", TF_DELETE_FORCE_FRONT_SIDE, {}, {"psk:PageForceFrontSide"}},
      {"force front side written, then deleted",
       TF_FORCE_FRONT_SIDE | TF_DELETE_FORCE_FRONT_SIDE,
       {},
       {"psk:PageForceFrontSide"}},
      {"media size and output paper",
       TF_MEDIA_SIZE | TF_OUTPUT_PAPER_SIZE,
       {{"psk:PageMediaSize", "psk:ISOA4"}, {"zodm:PageZOdmOutputPaperSize", "zodm:A4"}},
       {}},
      {"media size and output paper written, then deleted",
       TF_MEDIA_SIZE | TF_OUTPUT_PAPER_SIZE | TF_DELETE_MEDIA_SIZE | TF_DELETE_OUTPUT_PAPER_SIZE,
       {{"psk:PageOutputColor", "psk:Color"}},
       {"psk:PageMediaSize", "zodm:PageZOdmOutputPaperSize"}},
      {"bits that select nothing",
       0x100 | 0x200 | 0x800 | 0x20000 | 0x40000,
       {{"psk:PageOrientation", "psk:Portrait"}},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ComRef<FakeFixedPage> part = FakeFixedPage::Create(kPageUri, "<FixedPage/>", own);
    IPartPrintTicket* before = part->ticket();
    ASSERT_EQ(Rewrite(part, c.flags), S_OK);
    // Always a new part, named by the filter.
    ASSERT_NE(part->ticket(), before);
    EXPECT_EQ(xps_test::PartUri(part->ticket()).rfind(u"ZOLayout_PT_", 0), 0u);
    const std::map<std::string, std::string> features = TicketOf(part);
    for (const auto& [feature, option] : c.present) {
      ASSERT_EQ(features.count(feature), 1u) << feature;
      EXPECT_EQ(features.at(feature), option) << feature;
    }
    for (const std::string& feature : c.absent)
      EXPECT_EQ(features.count(feature), 0u) << feature;
  }
}

TEST_F(TicketFlagWriterTest, APageWithoutATicketGetsOneOnlyWhenSomethingChanges) {
  ComRef<FakeFixedPage> plain = FakeFixedPage::Create(kPageUri, "<FixedPage/>");
  EXPECT_EQ(Rewrite(plain, 0), S_OK);
  EXPECT_EQ(plain->ticket(), nullptr);
  EXPECT_TRUE(consumer_->newParts().empty());

  // The changes are made on an empty ticket, attached first; the part that holds the
  // result takes its name.
  ComRef<FakeFixedPage> blank = FakeFixedPage::Create(kPageUri, "<FixedPage/>");
  ASSERT_EQ(Rewrite(blank, TF_INSERT_BLANK), S_OK);
  ASSERT_EQ(consumer_->newParts().size(), 2u);
  EXPECT_EQ(consumer_->newParts()[0].uri, consumer_->newParts()[1].uri);
  EXPECT_EQ(xps_test::PartUri(blank->ticket()), consumer_->newParts()[1].uri);
  EXPECT_EQ(TicketOf(blank).at("zo:PageFilterInsertPageType"), "zo:BlankPage");
}

TEST_F(TicketFlagWriterTest, AChangeThatCannotBeMadeAttachesNoNewTicket) {
  CXDPageFormat bad = Format();
  bad.mediaType = 99;
  const std::string own = xps_test::TicketXml(xps_test::PskFeature("PageOutputColor", "Color"));
  ComRef<FakeFixedPage> part = FakeFixedPage::Create(kPageUri, "<FixedPage/>", own);
  IPartPrintTicket* before = part->ticket();
  EXPECT_EQ(Rewrite(part, TF_INSERT_BLANK | TF_MEDIA_TYPE, bad), E_INVALIDARG);
  EXPECT_EQ(part->ticket(), before);
  EXPECT_TRUE(consumer_->newParts().empty());

  // Without a ticket of its own, the page keeps the empty one.
  ComRef<FakeFixedPage> plain = FakeFixedPage::Create(kPageUri, "<FixedPage/>");
  EXPECT_EQ(Rewrite(plain, TF_MEDIA_TYPE, bad), E_INVALIDARG);
  ASSERT_NE(plain->ticket(), nullptr);
  EXPECT_TRUE(TicketOf(plain).empty());
}

TEST_F(TicketFlagWriterTest, ASourceThatCannotReportItsTicketFailsTheRewrite) {
  ComRef<FakeFixedPage> part = FakeFixedPage::Create(kPageUri, "<FixedPage/>");
  part->FailGetPrintTicket(E_ACCESSDENIED);
  EXPECT_EQ(Rewrite(part, TF_SIMPLEX), E_ACCESSDENIED);
  TestPage page;
  EXPECT_EQ(page.WritePrintTicket(nullptr, part, consumer_), E_POINTER);
  ComRef<FakeFixedPage> ticketless = FakeFixedPage::Create(kPageUri, "<FixedPage/>");
  page.AddTicketFlags(TF_SIMPLEX);
  EXPECT_EQ(page.WritePrintTicket(ticketless, nullptr, consumer_), E_POINTER);
}

TEST_F(TicketFlagWriterTest, AttachingNeedsATicketAPageAndAName) {
  ComRef<IXMLDOMDocument2> ticket = xps_test::LoadDocumentXml(xps_test::TicketXml());
  ComRef<FakeFixedPage> part = FakeFixedPage::Create(kPageUri, "<FixedPage/>");
  TestPage page;
  CXDBstr empty(u"");
  CXDBstr name(u"T.xml");
  EXPECT_EQ(page.AttachPrintTicket(ticket, empty.Get(), part, consumer_), E_INVALIDARG);
  EXPECT_EQ(page.AttachPrintTicket(nullptr, name.Get(), part, consumer_), E_POINTER);
  EXPECT_EQ(page.AttachPrintTicket(ticket, name.Get(), nullptr, consumer_), E_POINTER);
  EXPECT_TRUE(consumer_->newParts().empty());
  EXPECT_EQ(page.AttachPrintTicket(ticket, name.Get(), part, consumer_), S_OK);
  EXPECT_EQ(xps_test::PartUri(part->ticket()), u"T.xml");
  EXPECT_EQ(CXDTicketFlagWriter::Apply(nullptr, 0, CXDPageFormat()), E_POINTER);
}

TEST_F(TicketFlagWriterTest, ABlankPageWithoutATicketIsSentWithItsChanges) {
  CXDBlankPage blank({816, 1056}, {0, 0, 816, 1056});
  blank.AddTicketFlags(TF_INSERT_BLANK | TF_INPUT_BIN);
  CXDPageFormat format;
  format.inputTray.trayIndex = 2;
  blank.SetPageFormat(format);
  ASSERT_EQ(blank.Write(consumer_), S_OK);
  ASSERT_EQ(consumer_->sent().size(), 1u);
  IFixedPage* sent = nullptr;
  blank.GetFixedPage(&sent);
  ComRef<IPartPrintTicket> ticket;
  ASSERT_EQ(sent->GetPrintTicket(ticket.Put()), S_OK);
  const auto features = FeatureOptions(xps_test::PartContent(ticket));
  EXPECT_EQ(features.at("zo:PageFilterInsertPageType"), "zo:BlankPage");
  EXPECT_EQ(features.at("psk:PageInputBin"), "zo:TRAY1");

  // A ticket that cannot be written: the page still goes, and the write says so.
  CXDBlankPage refused({816, 1056}, {0, 0, 816, 1056});
  refused.AddTicketFlags(TF_MEDIA_TYPE);
  CXDPageFormat bad;
  bad.mediaType = 99;
  refused.SetPageFormat(bad);
  EXPECT_EQ(refused.Write(consumer_), E_INVALIDARG);
  EXPECT_EQ(consumer_->sent().size(), 2u);
}

}  // namespace
