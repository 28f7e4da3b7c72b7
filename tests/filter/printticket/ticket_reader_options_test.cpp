// The ticket reader's option getters: one table of rows (keyword, option or none, preset,
// expected value and answer) whose expectations are the documented option tables and
// rules, read under every prefix set.
#include <gtest/gtest.h>

#include "tests/filter/printticket/ticket_reader_fixture.h"
#include "xps/filter/printticket/ticket_reader.h"

namespace ticket_reader_test {
namespace {

using IntGetter = HRESULT (CXDTicketReader::*)(int32_t*);

// Describes one read by what the ticket holds, what the caller's variable holds beforehand and
// what must be in it afterwards, so that a row can demand a stored value as well as an untouched
// one. OneSided with preset 9 must end as 0, while Tumble with preset 7 must end as 7, both with
// S_OK.
struct OptionRow {
  const char* getter;
  IntGetter read;
  TicketNs featureNs;
  const char* keyword;
  // Null: the ticket does not carry the keyword.
  const char* option;
  // Held apart from the keyword's namespace because the getters differ in how they treat a foreign
  // prefix. TwoSidedShortEdge in zo still reads as 1 under DocumentDuplex, whereas Portrait in psk
  // is not recognised under the zodm orientation keyword.
  TicketNs optionNs;
  // For a listed option the preset must differ from the expected value, or a getter that stores
  // nothing would pass. For an unlisted one it can decide the answer as well: Square keeps 1 with
  // S_OK, but keeps 7 or -1 with E_FAIL, as the orientations run from 0 to 1.
  int32_t preset;
  int32_t expected;
  HRESULT result;
};

constexpr TicketNs kPsk = TicketNs::kPsk;
constexpr TicketNs kZodm = TicketNs::kZodm;
constexpr TicketNs kZo = TicketNs::kZo;

// Fills the first two members of a row from one identifier, so that the name in the trace and the
// method called cannot drift apart.
#define GETTER(name) #name, &CXDTicketReader::name

// clang-format off
const OptionRow kOptionRows[] = {
    // psk duplex choices: OneSided, TwoSidedShortEdge, TwoSidedLongEdge; an unlisted option
    // keeps the value and answers S_OK whatever it was; any prefix is removed.
    {GETTER(GetDocumentDuplex), kPsk, "DocumentDuplex", "OneSided", kPsk, 9, 0, S_OK},
    {GETTER(GetDocumentDuplex), kPsk, "DocumentDuplex", "TwoSidedLongEdge", kPsk, 0, 2, S_OK},
    {GETTER(GetDocumentDuplex), kPsk, "DocumentDuplex", "TwoSidedShortEdge", kZo, 0, 1, S_OK},
    {GETTER(GetDocumentDuplex), kPsk, "DocumentDuplex", "Tumble", kPsk, 1, 1, S_OK},
    {GETTER(GetDocumentDuplex), kPsk, "DocumentDuplex", "Tumble", kPsk, 7, 7, S_OK},
    {GETTER(GetDocumentDuplex), kPsk, "DocumentDuplex", "onesided", kPsk, 2, 2, S_OK},
    {GETTER(GetDocumentDuplex), kPsk, "DocumentDuplex", nullptr, kPsk, 5, 5, kNotFound},
    {GETTER(GetJobDuplexAllDocumentsContiguously), kPsk, "JobDuplexAllDocumentsContiguously", "OneSided", kPsk, 2, 0, S_OK},
    {GETTER(GetJobDuplexAllDocumentsContiguously), kPsk, "JobDuplexAllDocumentsContiguously", "TwoSidedLongEdge", kPsk, 0, 2, S_OK},
    {GETTER(GetJobDuplexAllDocumentsContiguously), kPsk, "JobDuplexAllDocumentsContiguously", "Both", kPsk, -4, -4, S_OK},
    {GETTER(GetJobDuplexAllDocumentsContiguously), kPsk, "JobDuplexAllDocumentsContiguously", nullptr, kPsk, 1, 1, kNotFound},
    // Landscape, Portrait; unlisted: E_FAIL when the kept value lies outside 0..1. Only the
    // zodm prefix is removed from a zodm option.
    {GETTER(GetPaperOrientation), kZodm, "PageZOdmPaperOrientation", "Landscape", kZodm, 1, 0, S_OK},
    {GETTER(GetPaperOrientation), kZodm, "PageZOdmPaperOrientation", "Portrait", kZodm, 0, 1, S_OK},
    {GETTER(GetPaperOrientation), kZodm, "PageZOdmPaperOrientation", "Square", kZodm, 1, 1, S_OK},
    {GETTER(GetPaperOrientation), kZodm, "PageZOdmPaperOrientation", "Square", kZodm, 7, 7, E_FAIL},
    {GETTER(GetPaperOrientation), kZodm, "PageZOdmPaperOrientation", "Square", kZodm, -1, -1, E_FAIL},
    {GETTER(GetPaperOrientation), kZodm, "PageZOdmPaperOrientation", "portrait", kZodm, 0, 0, S_OK},
    {GETTER(GetPaperOrientation), kZodm, "PageZOdmPaperOrientation", "Portrait", kPsk, 0, 0, S_OK},
    {GETTER(GetPaperOrientation), kZodm, "PageZOdmPaperOrientation", "Portrait", kPsk, 2, 2, E_FAIL},
    {GETTER(GetPaperOrientation), kZodm, "PageZOdmPaperOrientation", nullptr, kZodm, 7, 7, kNotFound},
    // OFF, ON; unlisted: S_OK and the value kept.
    {GETTER(GetFullBleed), kZodm, "PageZOdmFullBleed", "OFF", kZodm, 1, 0, S_OK},
    {GETTER(GetFullBleed), kZodm, "PageZOdmFullBleed", "ON", kZodm, 0, 1, S_OK},
    {GETTER(GetFullBleed), kZodm, "PageZOdmFullBleed", "On", kZodm, 5, 5, S_OK},
    {GETTER(GetFullBleed), kZodm, "PageZOdmFullBleed", "ON", kZo, 5, 5, S_OK},
    {GETTER(GetFullBleed), kZodm, "PageZOdmFullBleed", nullptr, kZodm, 5, 5, kNotFound},
    {GETTER(GetHagakiFullBleed), kZodm, "JobZOdmHagakiFullBleed", "OFF", kZodm, 1, 0, S_OK},
    {GETTER(GetHagakiFullBleed), kZodm, "JobZOdmHagakiFullBleed", "ON", kZodm, 0, 1, S_OK},
    {GETTER(GetHagakiFullBleed), kZodm, "JobZOdmHagakiFullBleed", "YES", kZodm, 9, 9, S_OK},
    {GETTER(GetHagakiFullBleed), kZodm, "JobZOdmHagakiFullBleed", nullptr, kZodm, 3, 3, kNotFound},
    {GETTER(GetTombo), kZodm, "JobZOdmTombo", "OFF", kZodm, 1, 0, S_OK},
    {GETTER(GetTombo), kZodm, "JobZOdmTombo", "ON", kZodm, 0, 1, S_OK},
    {GETTER(GetTombo), kZodm, "JobZOdmTombo", "off", kZodm, 4, 4, S_OK},
    {GETTER(GetTombo), kZodm, "JobZOdmTombo", nullptr, kZodm, 3, 3, kNotFound},
    // The value is 0 before reading; unlisted: E_FAIL.
    {GETTER(GetRotate180), kZodm, "PageZOdmRotate180", "OFF", kZodm, 1, 0, S_OK},
    {GETTER(GetRotate180), kZodm, "PageZOdmRotate180", "ON", kZodm, 5, 1, S_OK},
    {GETTER(GetRotate180), kZodm, "PageZOdmRotate180", "Yes", kZodm, 1, 0, E_FAIL},
    {GETTER(GetRotate180), kZodm, "PageZOdmRotate180", nullptr, kZodm, 1, 0, kNotFound},
    // 600dpi, 1200dpi; unlisted: E_FAIL when the kept value lies outside 0..1.
    {GETTER(GetResolutionForFilter), kZodm, "JobZOdmPrintQualityResolutionForFilter", "600dpi", kZodm, 1, 0, S_OK},
    {GETTER(GetResolutionForFilter), kZodm, "JobZOdmPrintQualityResolutionForFilter", "1200dpi", kZodm, 0, 1, S_OK},
    {GETTER(GetResolutionForFilter), kZodm, "JobZOdmPrintQualityResolutionForFilter", "2400dpi", kZodm, 1, 1, S_OK},
    {GETTER(GetResolutionForFilter), kZodm, "JobZOdmPrintQualityResolutionForFilter", "2400dpi", kZodm, 2, 2, E_FAIL},
    {GETTER(GetResolutionForFilter), kZodm, "JobZOdmPrintQualityResolutionForFilter", nullptr, kZodm, 2, 2, kNotFound},
    // Auto, MainTray, SubTray, Bin1..Bin13; the output bin's own words MAIN and SUB are not
    // read here. Unlisted: E_FAIL outside 0..15.
    {GETTER(GetOutputTray), kZodm, "PageZOdmOutputTray", "Auto", kZodm, 4, 0, S_OK},
    {GETTER(GetOutputTray), kZodm, "PageZOdmOutputTray", "MainTray", kZodm, 0, 1, S_OK},
    {GETTER(GetOutputTray), kZodm, "PageZOdmOutputTray", "SubTray", kZodm, 0, 2, S_OK},
    {GETTER(GetOutputTray), kZodm, "PageZOdmOutputTray", "Bin1", kZodm, 0, 3, S_OK},
    {GETTER(GetOutputTray), kZodm, "PageZOdmOutputTray", "Bin13", kZodm, 0, 15, S_OK},
    {GETTER(GetOutputTray), kZodm, "PageZOdmOutputTray", "MAIN", kZodm, 0, 0, S_OK},
    {GETTER(GetOutputTray), kZodm, "PageZOdmOutputTray", "MAIN", kZodm, 16, 16, E_FAIL},
    {GETTER(GetOutputTray), kZodm, "PageZOdmOutputTray", "maintray", kZodm, 15, 15, S_OK},
    {GETTER(GetOutputTray), kZodm, "PageZOdmOutputTray", nullptr, kZodm, 16, 16, kNotFound},
    // Any .. Prepunched (15 words); unlisted: E_FAIL outside 0..14.
    {GETTER(GetMediaType), kZodm, "PageZOdmMediaType", "Any", kZodm, 3, 0, S_OK},
    {GETTER(GetMediaType), kZodm, "PageZOdmMediaType", "Thick1", kZodm, 0, 3, S_OK},
    {GETTER(GetMediaType), kZodm, "PageZOdmMediaType", "Prepunched", kZodm, 0, 14, S_OK},
    {GETTER(GetMediaType), kZodm, "PageZOdmMediaType", "Cardboard", kZodm, 14, 14, S_OK},
    {GETTER(GetMediaType), kZodm, "PageZOdmMediaType", "Cardboard", kZodm, 15, 15, E_FAIL},
    {GETTER(GetMediaType), kZodm, "PageZOdmMediaType", "Plain", kPsk, 15, 15, E_FAIL},
    {GETTER(GetMediaType), kZodm, "PageZOdmMediaType", nullptr, kZodm, 15, 15, kNotFound},
};
// clang-format on

#undef GETTER

// The expected values do not depend on the prefix set. A getter that looked for the literal text
// "zodm:" would pass under the usual prefixes and fail under the unusual ones, where the same
// namespace goes by another prefix.
TEST(TicketReaderOptionsTest, EveryRowUnderEveryPrefixSet) {
  for (const PrefixVariant& variant : PrefixVariants()) {
    for (const OptionRow& row : kOptionRows) {
      // The option may be a null pointer, which must not be joined to a std::string, so absent
      // keywords are spelled out as "(absent)".
      SCOPED_TRACE(std::string(variant.name) + ": " + row.getter + " " +
                   (row.option != nullptr ? row.option : "(absent)") + " preset " +
                   std::to_string(row.preset));
      // Built anew for each row, because a feature left over from an earlier row could answer in
      // place of an absent keyword.
      TicketBuilder ticket(variant.prefixes);
      // Another feature around the keyword, so that the read picks its own.
      ticket.Zodm("PageZOdmNin1", "ON").End();
      // A null option leaves the whole feature out, which must answer kNotFound. The preset then
      // survives, except with GetRotate180, whose rows expect 0 because it clears the value before
      // it reads.
      if (row.option != nullptr)
        ticket.Feature(row.featureNs, row.keyword, row.option, row.optionNs).End();
      ComRef<IXMLDOMDocument2> document = ticket.Load();
      ASSERT_TRUE(document);
      CXDTicketReader reader(document);
      int32_t value = row.preset;
      EXPECT_EQ((reader.*row.read)(&value), row.result);
      EXPECT_EQ(value, row.expected);
      // Asked of the rows without the keyword too, so a null target must answer E_POINTER even
      // where a valid one would get kNotFound.
      EXPECT_EQ((reader.*row.read)(nullptr), E_POINTER);
    }
  }
}

// Covers the other way of naming an option: the option itself is given an empty name and a scored
// property OptionName carries the qualified name as a QName value. The getters must take the
// prefix off that value just as they do with a name attribute.
TEST(TicketReaderOptionsTest, AnOptionGivenByItsOptionNameProperty) {
  TicketBuilder ticket;
  ticket.Zodm("PageZOdmPaperOrientation", "")
      .Scored(kZodm, "OptionName", "zodm:Landscape", "QName");
  // Here OptionName itself stands in no namespace, while the feature above has it in zodm. Both
  // spellings have to be found.
  ticket.End()
      .Psk("DocumentDuplex", "")
      .Scored(TicketNs::kNone, "OptionName", "psk:TwoSidedLongEdge", "QName");
  ticket.End();
  ComRef<IXMLDOMDocument2> document = ticket.Load();
  ASSERT_TRUE(document);
  CXDTicketReader reader(document);
  // Landscape is 0, so the variable starts at 1; the duplex below starts at 0 and must become 2.
  // In both cases a read that stores nothing would be noticed.
  int32_t orientation = 1;
  EXPECT_EQ(reader.GetPaperOrientation(&orientation), S_OK);
  EXPECT_EQ(orientation, 0);
  int32_t duplex = 0;
  EXPECT_EQ(reader.GetDocumentDuplex(&duplex), S_OK);
  EXPECT_EQ(duplex, 2);
}

// The feature is present in the markup, but its prefix is bound to no keywords namespace. The
// duplex getter must then report the keyword as absent and leave the value alone, while zodm
// keywords go on working.
TEST(TicketReaderOptionsTest, WithoutTheKeywordsNamespacePskKeywordsAreAbsent) {
  TicketPrefixes prefixes;
  prefixes.declarePsk = false;
  TicketBuilder ticket(prefixes);
  ticket.Psk("DocumentDuplex", "TwoSidedLongEdge").End().Zodm("PageZOdmTombo", "ON").End();
  // This is the keyword that GetTombo reads. It shows that the missing psk declaration spoils
  // neither the load nor the lookup of other namespaces.
  ticket.Zodm("JobZOdmTombo", "ON").End();
  ComRef<IXMLDOMDocument2> document = ticket.Load();
  ASSERT_TRUE(document);
  CXDTicketReader reader(document);
  // Starts at 1 and must stay 1: a match on the local name alone would have stored 2 for
  // TwoSidedLongEdge.
  int32_t duplex = 1;
  EXPECT_EQ(reader.GetDocumentDuplex(&duplex), kNotFound);
  EXPECT_EQ(duplex, 1);
  int32_t tombo = 0;
  EXPECT_EQ(reader.GetTombo(&tombo), S_OK);
  EXPECT_EQ(tombo, 1);
}

}  // namespace
}  // namespace ticket_reader_test
