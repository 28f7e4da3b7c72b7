/*
 * Pins the text CXDNumberText makes from a double: six decimals, a point and no exponent. The same
 * table runs under the ambient locale and again with a decimal-comma locale, and a last test
 * covers replacing the number and refusing NaN and infinities.
 */
#include "xps/filter/framework/number_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "tests/support/comma_locale.h"
#include "xps/filter/framework/exception.h"

namespace {

std::u16string Text(double value) {
  // The length comes from SysStringLen, so extra characters after an embedded null would also fail
  // the comparison.
  CXDNumberText number(value);
  return std::u16string(number.GetText(), SysStringLen(number.GetText()));
}

void ExpectNumberTexts() {
  // The small values show rounding rather than cutting: 0.0000009 becomes 0.000001, while 1e-7
  // becomes zero.
  const struct {
    double value;
    const char16_t* text;
  } cases[] = {
      {1.5, u"1.500000"},
      {-2.0, u"-2.000000"},
      {0.0, u"0.000000"},
      {816.0, u"816.000000"},
      {1e21, u"1000000000000000000000.000000"},
      {1e-7, u"0.000000"},
      {0.0000009, u"0.000001"},
      {-0.25, u"-0.250000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Text(c.value), c.text) << c.value;
}

TEST(NumberTextTest, SixDecimalsWithAPointAndNoExponent) {
  ExpectNumberTexts();
}

TEST(NumberTextTest, APointEvenUnderACommaLocale) {
  xps_test::CommaLocale locale;
  if (!locale.active())
    GTEST_SKIP() << "no decimal-comma locale could be made on this machine";
  ExpectNumberTexts();
}

TEST(NumberTextTest, SetNumberReplacesTheTextAndRefusesNonFiniteNumbers) {
  CXDNumberText number(1.0);
  number.SetNumber(96.0);
  EXPECT_EQ(std::u16string(number.GetText()), u"96.000000");
  for (double bad :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity()}) {
    try {
      number.SetNumber(bad);
      ADD_FAILURE() << "no exception for " << bad;
    } catch (const CXDException& e) {
      EXPECT_TRUE(FAILED(e.GetHResult()));
    }
    // The old text stays.
    EXPECT_EQ(std::u16string(number.GetText()), u"96.000000");
  }
  // The constructor refuses an infinity as SetNumber does.
  EXPECT_THROW(CXDNumberText{std::numeric_limits<double>::infinity()}, CXDException);
}

}  // namespace
