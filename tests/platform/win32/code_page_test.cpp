/*
 * Pins down the conversions between UTF-16 and the UTF-8 and ANSI code pages, in both directions.
 * The two helpers make a measuring call with no output buffer, allocate what it counted, then fill
 * it, and answer a readable error marker when nothing can be converted. The table tests go through
 * them, so one table row checks both directions. Tests about buffer sizes, terminators and the
 * default character call the functions directly, because the helpers hide those arguments.
 */
#include "xps/platform/win32/code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A count of zero or less becomes "<error>", so a refused conversion can be compared like any
// other result. An empty text would give the same marker, since zero is also the failure answer.
std::string ToMultiByte(UINT codePage, DWORD flags, const std::u16string& text) {
  const int n = WideCharToMultiByte(codePage, flags, text.data(), static_cast<int>(text.size()),
                                    nullptr, 0, nullptr, nullptr);
  if (n <= 0)
    return "<error>";
  std::string out(static_cast<size_t>(n), '\0');
  EXPECT_EQ(WideCharToMultiByte(codePage, flags, text.data(), static_cast<int>(text.size()),
                                &out[0], n, nullptr, nullptr),
            n);
  return out;
}

// Mirrors ToMultiByte; the count here is in UTF-16 units, so a character beyond the basic plane
// takes two.
std::u16string ToWide(UINT codePage, DWORD flags, const std::string& bytes) {
  const int n = MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()),
                                    nullptr, 0);
  if (n <= 0)
    return u"<error>";
  std::u16string out(static_cast<size_t>(n), u'\0');
  EXPECT_EQ(MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()),
                                &out[0], n),
            n);
  return out;
}

struct Case {
  std::u16string wide;
  std::string bytes;
};

TEST(CodePageTest, Utf8) {
  const Case cases[] = {
      {u"abc", "abc"},
      {u"\u00E9", "\xC3\xA9"},
      {u"\u20AC", "\xE2\x82\xAC"},
      {u"\U0001F600", "\xF0\x9F\x98\x80"},
      {u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToMultiByte(CP_UTF8, 0, c.wide), c.bytes);
    EXPECT_EQ(ToWide(CP_UTF8, 0, c.bytes), c.wide);
  }
}

TEST(CodePageTest, LoneSurrogatesBecomeReplacementOrFail) {
  // The reversed pair counts as lone too: a low surrogate must follow a high one, not precede it.
  const std::u16string lone[] = {u"\xD800", u"a\xDBFFz", u"\xDC00", u"\xDC00\xD800"};
  for (const auto& text : lone) {
    const std::string converted = ToMultiByte(CP_UTF8, 0, text);
    EXPECT_NE(converted.find("\xEF\xBF\xBD"), std::string::npos);
    EXPECT_EQ(ToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text), "<error>");
  }
}

TEST(CodePageTest, MalformedUtf8) {
  // In order: a lead byte with no continuation, an overlong form, an encoded surrogate, a
  // five-byte form, and a continuation byte with no lead.
  const std::string malformed[] = {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF8\x88\x80\x80\x80",
                                   "\x80"};
  for (const auto& bytes : malformed) {
    EXPECT_NE(ToWide(CP_UTF8, 0, bytes).find(u'\xFFFD'), std::u16string::npos);
    EXPECT_EQ(ToWide(CP_UTF8, MB_ERR_INVALID_CHARS, bytes), u"<error>");
  }
}

TEST(CodePageTest, AnsiIsWindows1252) {
  const Case cases[] = {
      {u"abc", "abc"},     {u"\u00E9\u00FF", "\xE9\xFF"}, {u"\u20AC", "\x80"},
      {u"\u2122", "\x99"}, {u"\u0178", "\x9F"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToMultiByte(CP_ACP, 0, c.wide), c.bytes);
    EXPECT_EQ(ToWide(CP_ACP, 0, c.bytes), c.wide);
  }
}

TEST(CodePageTest, AnsiUsesTheDefaultCharacter) {
  // Four UTF-16 units but three characters, so three bytes come out: the surrogate pair takes one
  // default character, not two.
  const std::u16string text = u"a\u4E2D\U0001F600";
  char out[8] = {};
  BOOL used = FALSE;
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out, 8,
                                nullptr, &used),
            3);
  EXPECT_EQ(std::string(out, 3), "a??");
  EXPECT_TRUE(used);
  const char dash = '-';
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out, 8,
                                &dash, &used),
            3);
  EXPECT_EQ(std::string(out, 3), "a--");
}

// The filling call writes exactly what the measuring call counted, into a buffer of that
// size, and a buffer one byte short fails.
TEST(CodePageTest, FillsExactlyTheMeasuredBuffer) {
  const struct {
    UINT codePage;
    std::u16string text;
  } cases[] = {
      {CP_UTF8, u"ab"},
      {CP_UTF8, u"\u00e9\u20AC\U0001F600z"},
      {CP_UTF8, u"a\xD800z"},
      // ASCII runs longer than one word, ended by a character beyond ASCII or by the end.
      {CP_UTF8, u"0123456789abcdefg\u00e9"},
      {CP_UTF8, u"\u00e90123456789abcdefg"},
      {CP_UTF8, u"abc\U0001F600defgh\u20ACijklmnopqrstu"},
      {CP_ACP, u"\u20ACa\u4E2D"},
  };
  for (const auto& c : cases) {
    const int size = static_cast<int>(c.text.size());
    const int n =
        WideCharToMultiByte(c.codePage, 0, c.text.data(), size, nullptr, 0, nullptr, nullptr);
    ASSERT_GT(n, 0);
    // One spare byte beyond the count acts as a guard: it must still be '#' after the call. The
    // second text, for example, measures 2 + 3 + 4 + 1 = 10 bytes, so the buffer has 11.
    std::string exact(static_cast<size_t>(n) + 1, '#');
    EXPECT_EQ(
        WideCharToMultiByte(c.codePage, 0, c.text.data(), size, &exact[0], n, nullptr, nullptr), n);
    EXPECT_EQ(exact.back(), '#');  // nothing written past the count
    EXPECT_EQ(exact.substr(0, static_cast<size_t>(n)), ToMultiByte(c.codePage, 0, c.text));
    // The buffer really holds n bytes but the call is told n - 1, so a write past the stated size
    // shows in the last byte without leaving the memory.
    std::string shorter(static_cast<size_t>(n), '#');
    EXPECT_EQ(WideCharToMultiByte(c.codePage, 0, c.text.data(), size, &shorter[0], n - 1, nullptr,
                                  nullptr),
              0);
    EXPECT_EQ(shorter.back(), '#');
  }
}

TEST(CodePageTest, BuffersAndTerminators) {
  char small[2];
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"abc", 3, small, 2, nullptr, nullptr), 0);
  char out[8];
  // A length of -1 means the text ends at its terminator, which is then converted and counted: two
  // letters give 3.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"ab", -1, out, 8, nullptr, nullptr), 3);
  EXPECT_EQ(out[2], 0);
  // Only the code page differs from calls that succeed, so the 0 comes from 1251 being refused.
  EXPECT_EQ(WideCharToMultiByte(1251, 0, u"ab", 2, out, 8, nullptr, nullptr), 0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, nullptr, 2, out, 8, nullptr, nullptr), 0);
  WCHAR wide[8];
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "ab", -1, wide, 8), 3);
  EXPECT_EQ(wide[2], 0);
}

}  // namespace
