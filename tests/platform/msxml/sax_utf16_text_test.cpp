#include "xps/platform/msxml/sax_utf16_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const unsigned char* Bytes(const std::string& text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

// One step on a text: UTF-8 appended (or, with clear, the text emptied first), and the
// whole text expected after it.
struct Step {
  bool clear;
  std::string utf8;
  bool accepted;
  std::u16string expected;
};

TEST(SaxUtf16Text, AppendsDecodedTextsAndKeepsItsStorage) {
  const std::string longText(3000, 'q');
  const std::u16string longWide(3000, u'q');
  const Step steps[] = {
      {false, "", true, u""},
      {false, "ab", true, u"ab"},
      {false, "\xC3\xA9\xF0\x90\x8D\x88", true, u"ab\u00e9\U00010348"},
      {false, "\xC3", false, u"ab\u00e9\U00010348"},           // cut short: the text stays
      {false, "z\xED\xA0\x80", false, u"ab\u00e9\U00010348"},  // a surrogate's bytes
      {true, longText, true, longWide},
      {true, "c", true, u"c"},  // a shorter text after a longer one
      {false, "\xE2\x82\xAC", true, u"c\u20AC"},
      {true, "", true, u""},
      // Characters beyond ASCII on either side of eight-byte words of ASCII.
      {false, "abcdefg\xC3\xA9hijklmnop\xE2\x82\xACqrstuvwxyz", true,
       u"abcdefg\u00e9hijklmnop\u20ACqrstuvwxyz"},
      {true, "01234567\xF0\x90\x8D\x88", true, u"01234567\U00010348"},
      {true, "0123456789abcdef\x80", false, u""},  // a stray continuation byte
      {true, "", true, u""},
      {false, longText + "\xC0\xAF", false, u""},  // an overlong form at the end
  };
  SaxUtf16Text text;
  EXPECT_NE(text.Data(), nullptr);
  for (const Step& step : steps) {
    if (step.clear)
      text.Clear();
    EXPECT_EQ(text.AppendUtf8(Bytes(step.utf8), step.utf8.size()), step.accepted) << step.utf8;
    EXPECT_EQ(text.View(), step.expected) << step.utf8;
    EXPECT_EQ(text.Length(), step.expected.size());
    EXPECT_NE(text.Data(), nullptr);
  }
}

TEST(SaxUtf16Text, AppendsAndTruncatesUnits) {
  SaxUtf16Text text;
  text.Append(u"name");
  text.Append(u"");
  text.Append(u"=value");
  EXPECT_EQ(text.View(), u"name=value");
  text.Truncate(4);
  EXPECT_EQ(text.View(), u"name");
  text.Truncate(10);  // beyond the text: nothing changes
  EXPECT_EQ(text.View(), u"name");
  text.Clear();
  EXPECT_EQ(text.View(), u"");
}

// Room made for a text of known size takes it whole: the storage does not move (and its
// text is not copied) while the text is appended piece by piece.
TEST(SaxUtf16Text, ReservedRoomTakesTheWholeText) {
  const std::string piece(1000, 'v');
  SaxUtf16Text text;
  text.Append(u"short");
  text.Clear();
  text.Reserve(10 * piece.size());
  const char16_t* storage = text.Data();
  for (int i = 0; i < 10; ++i)
    ASSERT_TRUE(text.AppendUtf8(Bytes(piece), piece.size()));
  EXPECT_EQ(text.Data(), storage);
  EXPECT_EQ(text.View(), std::u16string(10 * piece.size(), u'v'));
  // Room for more behind a text keeps the text.
  text.Truncate(3);
  text.Reserve(20000);
  EXPECT_EQ(text.View(), u"vvv");
}

// After one very long text the room goes back once a much shorter one is to come; the room
// of ordinary texts stays from element to element.
TEST(SaxUtf16Text, GivesBackTheRoomOfAVeryLongText) {
  SaxUtf16Text text;
  text.Reserve(100000);
  text.Clear();
  text.Reserve(10);
  EXPECT_GE(text.Capacity(), 100000u);
  text.Clear();
  text.Reserve(size_t{8} << 20);
  text.Append(u"long");
  text.Clear();
  text.Reserve(10);
  EXPECT_LT(text.Capacity(), size_t{1} << 20);
  ASSERT_TRUE(text.AppendUtf8(Bytes("ok"), 2));
  EXPECT_EQ(text.View(), u"ok");
}

}  // namespace
