// The ticket reader's base: whether a feature is present, the on/off accessor and the
// device-property test.
#include "xps/filter/printticket/ticket_reader.h"

#include <gtest/gtest.h>

#include "tests/support/dom_documents.h"
#include "tests/support/ticket_xml.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/printticket/binding_feature.h"
#include "xps/filter/printticket/on_off_feature.h"
#include "xps/filter/printticket/per_page_reader.h"

namespace {

using xps_test::ComRef;
using xps_test::DocumentXml;
using xps_test::LoadDocumentXml;
using xps_test::TicketXml;
using xps_test::ZodmFeature;

// A failing HRESULT, 0x80070490, which keeps an absent feature apart from one whose option can't
// be read, for which the tests expect E_INVALIDARG.
constexpr HRESULT kNotFound = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);

// Counts matches in plain text. The search resumes one character after the last match, so
// overlapping matches count too: "aa" is found twice in "aaa".
size_t Count(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++count;
  return count;
}

TEST(TicketReaderTest, HasFeatureFindsTheZodmFeaturesOption) {
  ComRef<IXMLDOMDocument2> ticket = LoadDocumentXml(TicketXml(
      ZodmFeature("PageZOdmNin1Type", "4in1") + xps_test::PskFeature("PageMediaSize", "ISOA4")));
  ASSERT_TRUE(ticket);
  CXDTicketReader reader(ticket);
  EXPECT_EQ(reader.HasFeature(u"PageZOdmNin1Type"), S_OK);
  EXPECT_EQ(reader.HasFeature(u"PageZOdmNin1OrderType"), kNotFound);
  EXPECT_EQ(reader.HasFeature(u"PageMediaSize"), kNotFound) << "a psk feature is not zodm";
}

TEST(TicketReaderTest, ConstructionNeedsAPrintTicket) {
  // Well-formed XML with a foreign root, so loading succeeds and the exception can only come from
  // the constructors below.
  ComRef<IXMLDOMDocument2> other = LoadDocumentXml("<other/>");
  ASSERT_TRUE(other);
  EXPECT_THROW(CXDTicketReader reader(other), CXDException);
  EXPECT_THROW(CXDTicketReader reader(nullptr), CXDException);
  EXPECT_THROW(CXDPerPageReader reader(other), CXDException);
  EXPECT_THROW(CXDOnOffFeature feature(u"JobZOdmChapter", other), CXDException);
  EXPECT_THROW(CXDBindingFeature feature(other, u"PageZOdmBinding"), CXDException);
}

// The variable starts at 7 and is expected to be 0 after each failure, so GetValue must clear its
// output even when it finds no feature or an unknown option. The match is case-sensitive: "On"
// gives E_INVALIDARG and 0.
TEST(OnOffFeatureTest, GetValueReadsExactlyOffAndOn) {
  struct Case {
    const char* option;  // null: no feature
    HRESULT result;
    int value;
  } cases[] = {
      {"ON", S_OK, 1},         {"OFF", S_OK, 0},         {"On", E_INVALIDARG, 0},
      {"on", E_INVALIDARG, 0}, {"YES", E_INVALIDARG, 0}, {nullptr, kNotFound, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option != nullptr ? c.option : "(absent)");
    ComRef<IXMLDOMDocument2> ticket = LoadDocumentXml(
        TicketXml(c.option != nullptr ? ZodmFeature("JobZOdmChapter", c.option) : ""));
    ASSERT_TRUE(ticket);
    CXDOnOffFeature feature(u"JobZOdmChapter", ticket);
    int value = 7;
    EXPECT_EQ(feature.GetValue(&value), c.result);
    EXPECT_EQ(value, c.value);
    // Expected in every case, also where the feature is absent, so the null check has to come
    // before the lookup result.
    EXPECT_EQ(feature.GetValue(nullptr), E_POINTER);
  }
}

TEST(OnOffFeatureTest, SetValueReplacesEveryFeatureOfTheKeyword) {
  ComRef<IXMLDOMDocument2> ticket = LoadDocumentXml(
      TicketXml(ZodmFeature("JobZOdmChapter", "OFF") + ZodmFeature("PageZOdmNin1Type", "2in1") +
                ZodmFeature("JobZOdmChapter", "ON")));
  ASSERT_TRUE(ticket);
  CXDOnOffFeature feature(u"JobZOdmChapter", ticket);
  ASSERT_EQ(feature.SetValue(1), S_OK);
  const std::string xml = DocumentXml(ticket);
  // The count covers the whole document, so 1 means that both old features, on either side of the
  // unrelated one, are gone and a single new one was written.
  EXPECT_EQ(Count(xml, "zodm:JobZOdmChapter"), 1u) << xml;
  int value = 0;
  EXPECT_EQ(feature.GetValue(&value), S_OK);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(Count(xml, "zodm:PageZOdmNin1Type"), 1u) << "other features stay";

  // This second write has to replace the feature that SetValue itself produced, not one from the
  // loaded ticket.
  ASSERT_EQ(feature.SetValue(0), S_OK);
  EXPECT_EQ(feature.GetValue(&value), S_OK);
  EXPECT_EQ(value, 0);
}

// 2 and -1 lie just outside the valid 0 and 1. Comparing the full text would also catch a writer
// that deletes the old feature before it checks the value.
TEST(OnOffFeatureTest, SetValueOutsideTheTableTouchesNothing) {
  ComRef<IXMLDOMDocument2> ticket = LoadDocumentXml(TicketXml(ZodmFeature("JobZOdmChapter", "ON")));
  ASSERT_TRUE(ticket);
  CXDOnOffFeature feature(u"JobZOdmChapter", ticket);
  const std::string before = DocumentXml(ticket);
  EXPECT_EQ(feature.SetValue(2), E_INVALIDARG);
  EXPECT_EQ(feature.SetValue(-1), E_INVALIDARG);
  EXPECT_EQ(DocumentXml(ticket), before);
}

TEST(OnOffFeatureTest, DeleteRemovesTheKeyword) {
  ComRef<IXMLDOMDocument2> ticket = LoadDocumentXml(
      TicketXml(ZodmFeature("JobZOdmChapter", "ON") + ZodmFeature("JobZOdmChapter", "OFF")));
  ASSERT_TRUE(ticket);
  CXDOnOffFeature feature(u"JobZOdmChapter", ticket);
  // S_FALSE is a success code, so callers should test the result with SUCCEEDED and not compare it
  // with S_OK.
  EXPECT_EQ(feature.Delete(), S_FALSE);
  EXPECT_EQ(Count(DocumentXml(ticket), "JobZOdmChapter"), 0u);
  int value = 7;
  EXPECT_EQ(feature.GetValue(&value), kNotFound);
}

// The whole string must match, case included: "Printers" and "Print" rule out a prefix comparison
// in either direction, and null counts as not the printer.
TEST(IsNotPrinterTest, OnlyPrinterMeansTheDeviceDoesIt) {
  EXPECT_FALSE(IsNotPrinter(u"Printer"));
  EXPECT_TRUE(IsNotPrinter(u"Driver"));
  EXPECT_TRUE(IsNotPrinter(u"printer"));
  EXPECT_TRUE(IsNotPrinter(u"Printers"));
  EXPECT_TRUE(IsNotPrinter(u"Print"));
  EXPECT_TRUE(IsNotPrinter(u""));
  EXPECT_TRUE(IsNotPrinter(nullptr));
}

}  // namespace
