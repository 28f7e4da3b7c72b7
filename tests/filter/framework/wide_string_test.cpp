/*
 * Pins down the behaviour of CXDWideString: how its block grows, how it edits, searches and splits
 * text, and what it throws. Most failures arrive as CXDException, so the tests run the failing
 * call through ThrownBy or a try block and compare the HRESULT, often followed by a check that the
 * text is unchanged. Many expected capacities follow one rule: the block starts at 128 units and
 * doubles until it is larger than the text length asked for.
 */
#include "xps/filter/framework/wide_string.h"

#include <gtest/gtest.h>

#include <string>

#include "xps/platform/win32/heap.h"

namespace {

std::u16string Text(const CXDWideString& s) {
  return std::u16string(s.GetBuffer());
}

// Turns a thrown CXDException into its HRESULT, or S_OK when nothing was thrown. The action is a
// plain function pointer, so the lambdas passed in cannot capture and get the string as their
// argument. Exceptions of other types pass through and fail the test.
HRESULT ThrownBy(void (*action)(CXDWideString&), CXDWideString& s) {
  try {
    action(s);
  } catch (const CXDException& e) {
    return e.GetHResult();
  }
  return S_OK;
}

struct ReserveCase {
  size_t first;
  size_t then;
  UINT expected;
};

// A capacity must exceed the request, which leaves a unit for the terminator: 127 fits in 128, but
// 128 needs 256. A later smaller request never shrinks the block, so 300 then 0 stays at 512.
// After 1000 the block is 1024, and asking for 1024 moves it to 2048.
TEST(WideStringTest, ReserveStartsAt128AndDoublesPastTheRequest) {
  const ReserveCase cases[] = {
      {0, 0, 128}, {0, 127, 128}, {0, 128, 256}, {0, 300, 512}, {300, 0, 512}, {1000, 1024, 2048},
  };
  for (const ReserveCase& c : cases) {
    CXDWideString s;
    s.Reserve(c.first);
    s.Reserve(c.then);
    EXPECT_EQ(s.GetCapacity(), c.expected) << c.first << " then " << c.then;
  }
}

TEST(WideStringTest, GrowthKeepsTheText) {
  CXDWideString s(u"abc");
  s.Reserve(5000);
  EXPECT_EQ(Text(s), u"abc");
  // 128 doubled six times is 8192, the first size above 5000; 4096 is still too small.
  EXPECT_EQ(s.GetCapacity(), 8192u);
}

TEST(WideStringTest, CapacityOfAStringWithNoBlockIsPending) {
  CXDWideString s;
  // GetCapacity does not create a block, so it has to be called before GetLength here. Swapping
  // the two would hide the E_PENDING case.
  EXPECT_EQ(ThrownBy([](CXDWideString& t) { t.GetCapacity(); }, s), E_PENDING);
  EXPECT_EQ(s.GetLength(), 0);
  EXPECT_EQ(s.GetCapacity(), 128u);  // GetLength needed the text and made the first block
}

TEST(WideStringTest, ReserveBeyondTheLimitIsOutOfMemoryAndKeepsTheText) {
  CXDWideString s(u"keep");
  EXPECT_EQ(ThrownBy([](CXDWideString& t) { t.Reserve(size_t{1} << 31); }, s), E_OUTOFMEMORY);
  EXPECT_EQ(Text(s), u"keep");
  // SIZE_MAX is the request where adding one for a terminator would wrap to zero, so the limit has
  // to hold without such a sum going wrong.
  EXPECT_EQ(ThrownBy([](CXDWideString& t) { t.Reserve(SIZE_MAX); }, s), E_OUTOFMEMORY);
}

TEST(WideStringTest, FailedGrowthLeavesTheStringAsItWas) {
  CXDWideString s(u"abc");
  // Makes the coming allocation fail. The setting goes back to (0, 0) before the text is read, so
  // the checks run with a working heap.
  SetHeapFailuresForTesting(0, 1);
  EXPECT_EQ(ThrownBy([](CXDWideString& t) { t.Reserve(1000); }, s), E_OUTOFMEMORY);
  SetHeapFailuresForTesting(0, 0);
  EXPECT_EQ(Text(s), u"abc");
  EXPECT_EQ(s.GetCapacity(), 128u);
}

TEST(WideStringTest, FailedFirstBlockMakesGetLengthZero) {
  CXDWideString s;
  SetHeapFailuresForTesting(0, 1);
  // Unlike Reserve, GetLength does not let the allocation failure out as an exception; it answers
  // 0.
  EXPECT_EQ(s.GetLength(), 0);
  SetHeapFailuresForTesting(0, 0);
}

TEST(WideStringTest, AssignReplacesTheContent) {
  CXDWideString s(u"abc");
  s.Assign(u"xy");
  EXPECT_EQ(Text(s), u"xy");
  s.Assign(nullptr);  // null: nothing
  EXPECT_EQ(Text(s), u"xy");
  // An empty text empties the string, so a reused string never keeps an old value.
  s.Assign(u"");
  EXPECT_EQ(Text(s), u"");
  s.AssignN(u"defgh", 3);
  EXPECT_EQ(Text(s), u"def");
  s.AssignN(u"ab", 10);  // stops at the terminator
  EXPECT_EQ(Text(s), u"ab");
}

TEST(WideStringTest, AssignOfEmptyTextGivesAValidEmptyString) {
  CXDWideString s(u"");
  EXPECT_EQ(s.GetCapacity(), 128u);
  EXPECT_EQ(s.GetLength(), 0);
  EXPECT_TRUE(s.Equals(u""));
}

TEST(WideStringTest, AssignmentOperatorEmptiesAndCopies) {
  CXDWideString s(u"abc");
  s = u"";
  EXPECT_EQ(Text(s), u"");
  s = u"long enough";
  CXDWideString t;
  t = s;
  EXPECT_EQ(Text(t), u"long enough");
  // A string that never had a block is the empty text.
  CXDWideString empty;
  // The old text "long enough" has to go: a source without a block must clear the target, not
  // leave it as it was.
  t = empty;
  EXPECT_EQ(Text(t), u"");
  CXDWideString copy(empty);
  EXPECT_EQ(Text(copy), u"");
  // The cast selects the overload that takes a text pointer. Null throws E_FAIL here, whereas
  // Assign ignores it.
  EXPECT_EQ(ThrownBy([](CXDWideString& u) { u = static_cast<const WCHAR*>(nullptr); }, s), E_FAIL);
}

TEST(WideStringTest, ConstructorWithCount) {
  EXPECT_EQ(Text(CXDWideString(u"abcdef", 2)), u"ab");
  EXPECT_EQ(Text(CXDWideString(u"abcdef", 0)), u"");
  try {
    // A negative count is refused with E_INVALIDARG, while a count of 0 gives an empty string.
    CXDWideString s(u"abc", -1);
    ADD_FAILURE();
  } catch (const CXDException& e) {
    EXPECT_EQ(e.GetHResult(), E_INVALIDARG);
  }
}

TEST(WideStringTest, AppendGrowsAcrossBlocks) {
  CXDWideString s;
  s.Append(u"ab");
  EXPECT_EQ(Text(s), u"ab");
  s.Append(nullptr);
  s.Append(u"");
  EXPECT_EQ(Text(s), u"ab");
  std::u16string expected = u"ab";
  for (int i = 0; i < 100; ++i) {
    s.Append(u"0123456789");
    expected += u"0123456789";
  }
  EXPECT_EQ(Text(s), expected);
  // 2 + 100 * 10 = 1002 units, so the block has doubled from 128 through 256 and 512 to 1024.
  EXPECT_EQ(s.GetCapacity(), 1024u);
}

TEST(WideStringTest, OperationsOnTheirOwnTextAreSafe) {
  CXDWideString s(u"abc");
  // The length doubles on each pass, from 3 to 3 * 2^8 = 768. It passes 128, 256 and 512 on the
  // way, and each time the argument points into the block being replaced, so the old block must
  // outlive the copy.
  for (int i = 0; i < 8; ++i)
    s.Append(s.GetBuffer());  // crosses several regrowths
  EXPECT_EQ(s.GetLength(), 3 * 256);
  EXPECT_EQ(Text(s).substr(0, 6), u"abcabc");

  CXDWideString t(u"hello world");
  // Source and target overlap in the same block from here on: the tail moves down over the start
  // of the text.
  t.Assign(t.GetBuffer() + 6);
  EXPECT_EQ(Text(t), u"world");
  t = t.GetBuffer() + 1;
  EXPECT_EQ(Text(t), u"orld");
  t.AssignN(t.GetBuffer() + 1, 2);
  EXPECT_EQ(Text(t), u"rl");
  // Both arguments read the text that the result will replace, so formatting must finish before
  // the content is overwritten.
  t.Format(u"[%s|%s]", t.GetBuffer(), t.GetBuffer());
  EXPECT_EQ(Text(t), u"[rl|rl]");

  CXDWideString r(u"a-b-c");
  WCHAR* text = r.GetBuffer();
  // Pattern and replacement both alias the string. The match at index 1 is replaced by "a-b-c",
  // which after the leading "a" gives "aa-b-c"; reading the replacement after the edit began would
  // give something else.
  EXPECT_EQ(r.ReplaceAll(text + 1, text), 1);  // pattern "-b-c", replacement the whole text
  EXPECT_EQ(Text(r), u"aa-b-c");
}

TEST(WideStringTest, FormatReplacesTheContent) {
  CXDWideString s(u"old");
  s.Format(u"%s=%ld", u"Count", static_cast<LONG>(-7));
  EXPECT_EQ(Text(s), u"Count=-7");
  // A formatted text longer than the first block makes room for itself.
  s.Format(u"%0300d", 1);
  // The width pads the number to 300 digits, which needs a 512 block because 256 is too small.
  EXPECT_EQ(s.GetLength(), 300);
  EXPECT_EQ(s.GetCapacity(), 512u);
}

TEST(WideStringTest, FormatFailuresKeepTheContent) {
  CXDWideString s(u"old");
  // Three ways to fail: no format at all, a conversion that is not supported, and an infinite
  // value for %f. The text is compared once at the end, so none of them may have changed it.
  EXPECT_EQ(ThrownBy([](CXDWideString& t) { t.Format(nullptr); }, s), E_INVALIDARG);
  EXPECT_EQ(ThrownBy([](CXDWideString& t) { t.Format(u"%q"); }, s), E_INVALIDARG);
  EXPECT_EQ(ThrownBy([](CXDWideString& t) { t.Format(u"%f", 1.0 / 0.0); }, s), E_INVALIDARG);
  EXPECT_EQ(Text(s), u"old");
}

TEST(WideStringTest, EqualsComparesExactly) {
  CXDWideString s(u"Abc");
  EXPECT_TRUE(s.Equals(u"Abc"));
  EXPECT_FALSE(s.Equals(u"abc"));
  EXPECT_TRUE(s.NotEquals(u"Ab"));
  EXPECT_EQ(ThrownBy([](CXDWideString& t) { t.Equals(nullptr); }, s), E_FAIL);
  CXDWideString none;
  EXPECT_TRUE(none.Equals(u""));
}

TEST(WideStringTest, GetAtIsBoundedByTheTerminator) {
  CXDWideString s(u"abc");
  EXPECT_EQ(s.GetAt(0), u'a');
  // The index equal to the length reads the terminator and gives 0. One further is an error.
  EXPECT_EQ(s.GetAt(3), 0);
  EXPECT_EQ(ThrownBy([](CXDWideString& t) { t.GetAt(4); }, s), E_INVALIDARG);
  EXPECT_EQ(ThrownBy([](CXDWideString& t) { t.GetAt(-1); }, s), E_INVALIDARG);
}

// One Delete call on "abc". When a throw is expected, newLength is not looked at.
struct DeleteCase {
  int start;
  int count;
  const char16_t* expected;  // null: throws E_INVALIDARG
  int newLength;
};

TEST(WideStringTest, Delete) {
  // Negative values are raised to 0: start -3 deletes from the front, and count -2 deletes
  // nothing. A start equal to the length is allowed with count 0, but a range that runs past the
  // end, such as 1 + 5 > 3, throws instead of being cut short.
  const DeleteCase cases[] = {
      {1, 1, u"ac", 2},  {0, 3, u"", 0},     {-3, 1, u"bc", 2},  {1, -2, u"abc", 3},
      {3, 0, u"abc", 3}, {1, 5, nullptr, 0}, {4, 0, nullptr, 0},
  };
  for (const DeleteCase& c : cases) {
    CXDWideString s(u"abc");
    if (c.expected == nullptr) {
      try {
        s.Delete(c.start, c.count);
        ADD_FAILURE() << c.start << "," << c.count;
      } catch (const CXDException& e) {
        EXPECT_EQ(e.GetHResult(), E_INVALIDARG);
      }
      // The range is checked before the text is edited, so a refused call leaves it whole.
      EXPECT_EQ(Text(s), u"abc");
      continue;
    }
    EXPECT_EQ(s.Delete(c.start, c.count), c.newLength);
    EXPECT_EQ(Text(s), c.expected) << c.start << "," << c.count;
  }
}

TEST(WideStringTest, TruncateAndTrim) {
  CXDWideString s(u"abcdef");
  // A length beyond the end does nothing, and a negative one counts as 0 and empties the string.
  s.Truncate(10);
  EXPECT_EQ(Text(s), u"abcdef");
  s.Truncate(4);
  EXPECT_EQ(Text(s), u"abcd");
  s.Truncate(-1);
  EXPECT_EQ(Text(s), u"");

  // Each text is trimmed twice from a fresh copy, so the right and left results do not build on
  // each other.
  struct {
    const char16_t* text;
    const char16_t* right;
    const char16_t* left;
  } const cases[] = {
      {u" \t a b \t ", u" \t a b", u"a b \t "},
      {u"", u"", u""},
      {u" \r\n", u"", u""},
      {u"x", u"x", u"x"},
      {u"\u3000x\u2003", u"\u3000x", u"x\u2003"},
      {u"\u00A0x\u00A0", u"\u00A0x\u00A0", u"\u00A0x\u00A0"},  // no-break spaces stay
  };
  for (const auto& c : cases) {
    CXDWideString right(c.text);
    right.TrimRight();
    EXPECT_EQ(Text(right), c.right);
    CXDWideString left(c.text);
    left.TrimLeft();
    EXPECT_EQ(Text(left), c.left);
  }
}

struct ReplaceCase {
  const char16_t* text;
  const char16_t* pattern;
  const char16_t* replacement;
  int count;
  const char16_t* expected;
};

// Matches are taken from left to right without overlap, and the search goes on after the inserted
// text. That is why "&" to "&amp;" ends, and why "aaa" holds one "aa" and keeps its last "a". An
// empty pattern matches nothing, and a replacement equal to the pattern still counts.
TEST(WideStringTest, ReplaceAll) {
  const ReplaceCase cases[] = {
      {u"a&b&c", u"&", u"&amp;", 2, u"a&amp;b&amp;c"},
      {u"aaaa", u"aa", u"b", 2, u"bb"},
      {u"aaa", u"aa", u"xyz", 1, u"xyza"},
      {u"<x>", u"<", u"", 1, u"x>"},
      {u"abc", u"d", u"e", 0, u"abc"},
      {u"abc", u"", u"e", 0, u"abc"},
      {u"abcabc", u"abc", u"abc", 2, u"abcabc"},
      {u"", u"a", u"b", 0, u""},
  };
  for (const ReplaceCase& c : cases) {
    CXDWideString s(c.text);
    EXPECT_EQ(s.ReplaceAll(c.pattern, c.replacement), c.count) << std::string(c.text, c.text + 0);
    EXPECT_EQ(Text(s), c.expected);
  }
}

TEST(WideStringTest, ReplaceAllGrowsOnceAcrossTheBlock) {
  std::u16string text(100, u'&');
  CXDWideString s(text.c_str());
  EXPECT_EQ(s.ReplaceAll(u"&", u"&amp;"), 100);
  std::u16string expected;
  for (int i = 0; i < 100; ++i)
    expected += u"&amp;";
  EXPECT_EQ(Text(s), expected);
  // 100 matches of one unit become 100 * 5 = 500 units, which fit in 512.
  EXPECT_EQ(s.GetCapacity(), 512u);
}

TEST(WideStringTest, FindAndMid) {
  CXDWideString s(u"abcabc");
  EXPECT_EQ(s.Find(u"c", 0), 2);
  // The second argument is where the search starts; the result is still counted from the start of
  // the string.
  EXPECT_EQ(s.Find(u"c", 3), 5);
  EXPECT_EQ(s.Find(u"x", 0), -1);
  EXPECT_EQ(Text(s.Mid(0, 6)), u"abcabc");
  EXPECT_EQ(Text(s.Mid(2, 3)), u"cab");
  EXPECT_EQ(Text(s.Mid(6, 0)), u"");

  CXDWideString three(u"abc");
  // On "abc", 2 + 2 runs past the end, and start 4 is outside even with count 0. Start equal to
  // the length with count 0 is the accepted edge, shown above with Mid(6, 0).
  const int bad[][2] = {{2, 2}, {-1, 1}, {0, -1}, {4, 0}};
  for (const auto& b : bad) {
    try {
      three.Mid(b[0], b[1]);
      ADD_FAILURE() << b[0] << "," << b[1];
    } catch (const CXDException& e) {
      EXPECT_EQ(e.GetHResult(), E_INVALIDARG);
    }
  }
}

struct TokenizeCase {
  const char16_t* text;
  const char16_t* delimiter;
  std::vector<std::u16string> tokens;  // then an empty result with position -1
  std::vector<int> positions;
};

// After a token, position is the token's end plus the delimiter's length, even when no delimiter
// follows. In "a::b:c" the first token ends at 1, giving 3, and the last ends at 6, giving 8, past
// the text. The next call then finds nothing and sets -1. Delimiters before a token are skipped,
// so no empty token comes out between two of them.
TEST(WideStringTest, TokenizeMatchesTheDelimiterAsAWholeString) {
  const TokenizeCase cases[] = {
      {u"a,b", u",", {u"a", u"b"}, {2, 4}},
      {u",,a", u",", {u"a"}, {4}},
      {u"a::b:c", u"::", {u"a", u"b:c"}, {3, 8}},
      {u"a,,b,", u",", {u"a", u"b"}, {2, 5}},
      {u"", u",", {}, {}},
      {u",,", u",", {}, {}},
  };
  for (const TokenizeCase& c : cases) {
    CXDWideString s(c.text);
    int position = 0;
    for (size_t i = 0; i < c.tokens.size(); ++i) {
      EXPECT_EQ(Text(s.Tokenize(c.delimiter, position)), c.tokens[i]);
      EXPECT_EQ(position, c.positions[i]);
    }
    EXPECT_EQ(Text(s.Tokenize(c.delimiter, position)), u"");
    EXPECT_EQ(position, -1);
    // A position of -1 marks the end and is not a valid start, so a caller must test it before
    // calling again.
    try {
      s.Tokenize(c.delimiter, position);
      ADD_FAILURE();
    } catch (const CXDException& e) {
      EXPECT_EQ(e.GetHResult(), E_INVALIDARG);
    }
  }
}

// Without a delimiter the rest comes back and position does not move. A loop waiting for -1 would
// therefore repeat the same token unless the caller advances it; -1 comes once position reaches
// the length.
TEST(WideStringTest, TokenizeWithAnEmptyDelimiterGivesTheRest) {
  CXDWideString s(u"abc");
  int position = 1;
  EXPECT_EQ(Text(s.Tokenize(u"", position)), u"bc");
  EXPECT_EQ(position, 1);
  position = 3;
  EXPECT_EQ(Text(s.Tokenize(u"", position)), u"");
  EXPECT_EQ(position, -1);
}

}  // namespace
