#include "xps/filter/framework/printf_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "tests/support/comma_locale.h"

namespace {

std::u16string Wide(const WCHAR* format, ...) {
  va_list args;
  va_start(args, format);
  std::u16string out;
  const bool ok = FormatPrintfV(out, format, args);
  va_end(args);
  return ok ? out : u"<error>";
}

std::string Narrow(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string out;
  const bool ok = FormatPrintfV(out, format, args);
  va_end(args);
  return ok ? out : "<error>";
}

TEST(PrintfFormatTest, StringsTakeTheWindowsMeaningsInAWideFormat) {
  EXPECT_EQ(Wide(u"%s|%ws|%ls", u"a", u"b", u"c"), u"a|b|c");
  EXPECT_EQ(Wide(u"%S|%hs", "n", "m"), u"n|m");
  EXPECT_EQ(Wide(u"%S", "\xE9\x80"), u"\u00E9\u20AC");  // narrow text is Windows-1252
  EXPECT_EQ(Wide(u"%s", static_cast<const WCHAR*>(nullptr)), u"(null)");
  EXPECT_EQ(Wide(u"[%5s][%-5s][%.2s]", u"ab", u"ab", u"abcd"), u"[   ab][ab   ][ab]");
  EXPECT_EQ(Wide(u"%c%C%wc", u'x', 'y', u'\u20AC'), u"xy\u20AC");
  EXPECT_EQ(Wide(u"100%%"), u"100%");
  EXPECT_EQ(Wide(u"xmlns:%s='%s'", u"psk", u"urn:x"), u"xmlns:psk='urn:x'");
}

TEST(PrintfFormatTest, StringsTakeTheWindowsMeaningsInANarrowFormat) {
  EXPECT_EQ(Narrow("%s|%hs|%ws|%S|%ls", "a", "b", u"c", u"d", u"e"), "a|b|c|d|e");
  EXPECT_EQ(Narrow("%ws", u"\u00E9"), "\xE9");
  EXPECT_EQ(Narrow("%ws", u"\u4E2D"), "<error>");  // no form in the ANSI code page
  EXPECT_EQ(Narrow("%S", static_cast<const WCHAR*>(nullptr)), "(null)");
}

TEST(PrintfFormatTest, IntegersHaveWindowsWidths) {
  EXPECT_EQ(Wide(u"%d %i %u", -5, 7, 4000000000u), u"-5 7 4000000000");
  // %ld is 32-bit, as LONG is: it reads an int, not a 64-bit long.
  EXPECT_EQ(Wide(u"%ld %lu", static_cast<LONG>(-2147483647 - 1), static_cast<ULONG>(4294967295u)),
            u"-2147483648 4294967295");
  EXPECT_EQ(Wide(u"%ld|%d", static_cast<LONG>(12), 34), u"12|34");
  EXPECT_EQ(Wide(u"%lld %I64d %I64u", -9000000000ll, 9000000000ll, 18000000000000000000ull),
            u"-9000000000 9000000000 18000000000000000000");
  EXPECT_EQ(Wide(u"%hd %hu %hhd", 70000, 70000, 300), u"4464 4464 44");
  EXPECT_EQ(Wide(u"%zu %Iu", size_t{5}, size_t{6}), u"5 6");
  EXPECT_EQ(Wide(u"%x %X %#x %o", 255u, 255u, 255u, 8u), u"ff FF 0xff 10");
  EXPECT_EQ(Wide(u"xmlns:ns%.4X", 0x2Au), u"xmlns:ns002A");
  EXPECT_EQ(Wide(u"[%5d][%-5d][%05d][%+d][% d]", 42, 42, 42, 42, 42),
            u"[   42][42   ][00042][+42][ 42]");
  EXPECT_EQ(Wide(u"[%*d][%-*d][%.*d]", 4, 1, 3, 2, 3, 7), u"[   1][2  ][007]");
  EXPECT_EQ(Wide(u"[%*d]", -3, 1), u"[1  ]");  // a negative width left-aligns
  EXPECT_EQ(Wide(u"ZO%s_%s_%ld_%ld_%d.xml", u"Layout", u"FP", static_cast<LONG>(1700000000),
                 static_cast<LONG>(123456), 1),
            u"ZOLayout_FP_1700000000_123456_1.xml");
}

TEST(PrintfFormatTest, FloatingPointAlwaysUsesAPoint) {
  EXPECT_EQ(Wide(u"%.6f", 1.5), u"1.500000");
  EXPECT_EQ(Wide(u"%f", -0.25), u"-0.250000");
  EXPECT_EQ(Wide(u"%.2f|%.0f|%8.3f", 2.345, 2.5, 3.14159), u"2.35|2|   3.142");
  EXPECT_EQ(Wide(u"%e|%g|%G", 12345.678, 0.0001, 1e20), u"1.234568e+04|0.0001|1E+20");
  EXPECT_EQ(Narrow("%.6f", 96.0), "96.000000");
}

TEST(PrintfFormatTest, FloatingPointIgnoresACommaLocale) {
  xps_test::CommaLocale locale;
  if (!locale.active())
    GTEST_SKIP() << "no decimal-comma locale could be made on this machine";
  EXPECT_EQ(Wide(u"%.6f", 1.5), u"1.500000");
  EXPECT_EQ(Wide(u"%f|%g|%e", -2.25, 0.5, 1.5), u"-2.250000|0.5|1.500000e+00");
  EXPECT_EQ(Narrow("%.3f", 2.25), "2.250");
}

TEST(PrintfFormatTest, NonFiniteNumbersAreRefused) {
  const double values[] = {std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};
  for (double v : values) {
    EXPECT_EQ(Wide(u"%.6f", v), u"<error>");
    EXPECT_EQ(Wide(u"%g", v), u"<error>");
    EXPECT_EQ(Narrow("%f", v), "<error>");
  }
}

TEST(PrintfFormatTest, MalformedFormatsAreRefused) {
  int written = 0;
  EXPECT_EQ(Wide(u"%"), u"<error>");
  EXPECT_EQ(Wide(u"abc%l"), u"<error>");
  EXPECT_EQ(Wide(u"%q", 1), u"<error>");
  EXPECT_EQ(Wide(u"%n", &written), u"<error>");
  EXPECT_EQ(Wide(u"%99999999d", 1), u"<error>");
  EXPECT_EQ(Wide(u"%.99999999f", 1.0), u"<error>");
  EXPECT_EQ(Wide(u"%*d", 1 << 20, 1), u"<error>");
  EXPECT_EQ(Wide(u"%\u00E9", 1), u"<error>");
  EXPECT_EQ(written, 0);
}

TEST(PrintfFormatTest, PointersPrintAsFullWidthHex) {
  const std::u16string text = Wide(u"%p", reinterpret_cast<void*>(0xABCu));
  EXPECT_EQ(text, std::u16string(sizeof(void*) * 2 - 3, u'0') + u"ABC");
}

}  // namespace
