/*
 * Checks that WideToDouble reads the number at the start of a text and reports where it stopped.
 * One table of cases runs twice, first as the process starts and then under a decimal-comma
 * locale, because the result must not depend on the locale.
 */
#include "xps/filter/framework/wide_to_double.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/comma_locale.h"

namespace {

struct Case {
  const char16_t* text;
  double value;
  int consumed;  // characters taken as the number
};

// Skipped white space counts as consumed, as in "  1056.5" with 2 + 6 = 8, but text without a
// number consumes 0. "1,5" must stop at the comma under both locales.
const Case kCases[] = {
    {u"816", 816.0, 3},
    {u"  1056.5", 1056.5, 8},
    {u"-2.25e2x", -225.0, 7},
    {u"+.5", 0.5, 3},
    {u"1,5", 1.0, 1},
    {u"0x10", 16.0, 4},
    {u"abc", 0.0, 0},
    {u"", 0.0, 0},
    {u"\u00a0"
     u"5",
     0.0, 0},
    {u"\u20035", 5.0, 2},
    {u"12\u00e9", 12.0, 2},
    {u"0", 0.0, 1},
};

void ExpectCases() {
  for (const Case& c : kCases) {
    const WCHAR* end = nullptr;
    EXPECT_EQ(WideToDouble(c.text, &end), c.value) << std::string(c.text, c.text + 1);
    EXPECT_EQ(end - c.text, c.consumed);
  }
}

TEST(WideToDoubleTest, ParsesTheLeadingNumber) {
  ExpectCases();
  EXPECT_EQ(WideToDouble(nullptr, nullptr), 0.0);
}

TEST(WideToDoubleTest, OverflowAndSpecialValues) {
  EXPECT_EQ(WideToDouble(u"1e999", nullptr), HUGE_VAL);
  EXPECT_EQ(WideToDouble(u"-1e999", nullptr), -HUGE_VAL);
  EXPECT_EQ(WideToDouble(u"inf", nullptr), HUGE_VAL);
  EXPECT_TRUE(std::isnan(WideToDouble(u"nan", nullptr)));
}

TEST(WideToDoubleTest, APointUnderACommaLocale) {
  xps_test::CommaLocale locale;
  if (!locale.active())
    GTEST_SKIP() << "no decimal-comma locale could be made on this machine";
  ExpectCases();
}

}  // namespace
