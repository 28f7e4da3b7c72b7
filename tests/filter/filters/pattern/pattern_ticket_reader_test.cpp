#include "xps/filter/filters/pattern/pattern_ticket_reader.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/support/dom_documents.h"
#include "tests/support/ticket_xml.h"

using namespace xps_test;

namespace {

struct PatternCase {
  const char* name;
  std::string features;  // the ticket's features
  int32_t before;
  HRESULT expected;
  int32_t after;
};

void PrintTo(const PatternCase& c, std::ostream* os) {
  *os << c.name;
}

class ReadPrintQualityPatternTest : public testing::TestWithParam<PatternCase> {};

TEST_P(ReadPrintQualityPatternTest, StoresTheIndexOfAnOptionOfTheTable) {
  const PatternCase& c = GetParam();
  ComRef<IXMLDOMDocument2> ticket = LoadDocumentXml(TicketXml(c.features));
  ASSERT_TRUE(ticket);
  CXDPatternTicketReader reader(ticket.get());
  int32_t mode = c.before;
  EXPECT_EQ(reader.ReadPrintQualityPattern(&mode), c.expected);
  EXPECT_EQ(mode, c.after);
}

const std::string kPatternFeature = "JobZOdmPrintQualityPattern";

INSTANTIATE_TEST_SUITE_P(
    Options,
    ReadPrintQualityPatternTest,
    testing::Values(PatternCase{"Fine", ZodmFeature(kPatternFeature, "Fine"), 0, S_OK, 1},
                    PatternCase{"Coarse", ZodmFeature(kPatternFeature, "Coarse"), 1, S_OK, 0},
                    // Options compare exactly; one outside the table leaves the mode.
                    PatternCase{"LowerCase", ZodmFeature(kPatternFeature, "fine"), 0, S_OK, 0},
                    PatternCase{"Other", ZodmFeature(kPatternFeature, "Finest"), 1, S_OK, 1},
                    PatternCase{"Absent", "", 1, HRESULT_FROM_WIN32(ERROR_NOT_FOUND), 1},
                    PatternCase{"OtherFeature", ZodmFeature("JobZOdmOverlayCreate", "Fine"), 0,
                                HRESULT_FROM_WIN32(ERROR_NOT_FOUND), 0},
                    // A mode outside the table that no option replaced is refused.
                    PatternCase{"BadModeKept", ZodmFeature(kPatternFeature, "Other"), 7, E_FAIL, 7},
                    PatternCase{"BadModeReplaced", ZodmFeature(kPatternFeature, "Fine"), 7, S_OK,
                                1}),
    [](const testing::TestParamInfo<PatternCase>& info) { return std::string(info.param.name); });

TEST(ReadPrintQualityPatternErrorsTest, NullMode) {
  ComRef<IXMLDOMDocument2> ticket = LoadDocumentXml(TicketXml());
  ASSERT_TRUE(ticket);
  CXDPatternTicketReader reader(ticket.get());
  EXPECT_EQ(reader.ReadPrintQualityPattern(nullptr), E_POINTER);
}

}  // namespace
