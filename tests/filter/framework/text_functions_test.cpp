#include "xps/filter/framework/text_functions.h"

#include <gtest/gtest.h>

#include <string>

#include "xps/filter/framework/exception.h"

namespace {

const HRESULT kInsufficientBuffer = HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);

template <class F>
HRESULT ThrownBy(F action) {
  try {
    action();
  } catch (const CXDException& e) {
    return e.GetHResult();
  }
  return S_OK;
}

TEST(CopyTextNTest, CopiesAndTerminates) {
  WCHAR buffer[8] = {u'x', u'x', u'x', u'x', u'x', u'x', u'x', u'x'};
  CopyTextN(buffer, 8, u"abc", 3);
  EXPECT_EQ(std::u16string(buffer), u"abc");
  CopyTextN(buffer, 8, u"de", 5);  // stops at the source's terminator
  EXPECT_EQ(std::u16string(buffer), u"de");
  CopyTextN(buffer, 8, u"zz", 0);  // n = 0 writes nothing
  CopyTextN(buffer, 8, nullptr, 3);
  EXPECT_EQ(std::u16string(buffer), u"de");
}

TEST(CopyTextNTest, RefusesWhatDoesNotFit) {
  WCHAR buffer[4] = {};
  EXPECT_EQ(ThrownBy([&] { CopyTextN(buffer, 2, u"abc", 3); }), kInsufficientBuffer);
  EXPECT_EQ(ThrownBy([&] { CopyTextN(nullptr, 4, u"abc", 3); }), E_INVALIDARG);
  // Capacity = n leaves no room for the terminator: the text is cut and the cut reported.
  EXPECT_EQ(ThrownBy([&] { CopyTextN(buffer, 3, u"abc", 3); }), kInsufficientBuffer);
  EXPECT_EQ(std::u16string(buffer), u"ab");
}

TEST(CompareTextTest, ComparesAsUnsigned16BitValues) {
  struct {
    const char16_t* a;
    const char16_t* b;
    int expected;
  } const cases[] = {
      {u"abc", u"abc", 0}, {u"abc", u"abd", -1}, {u"abd", u"abc", 1},  {u"ab", u"abc", -1},
      {u"abc", u"ab", 1},  {u"", u"", 0},        {u"\uFFFF", u"a", 1}, {u"B", u"a", -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CompareText(c.a, c.b), c.expected);
  EXPECT_EQ(ThrownBy([] { CompareText(u"a", nullptr); }), E_FAIL);
}

TEST(SameTextTest, WholeTextsCharacterForCharacterNullAsEmpty) {
  struct {
    const char16_t* a;
    const char16_t* b;
    bool expected;
  } const cases[] = {
      {u"Printer", u"Printer", true}, {u"Printer", u"printer", false},
      {u"Print", u"Printer", false},  {u"Printer", u"Print", false},
      {nullptr, u"", true},           {u"", nullptr, true},
      {nullptr, nullptr, true},       {nullptr, u"a", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SameText(c.a, c.b), c.expected);
}

TEST(FindSubstringTest, Table) {
  struct {
    const char16_t* text;
    const char16_t* pattern;
    int start;
    int expected;
  } const cases[] = {
      {u"abc", u"b", 0, 1},   {u"abcb", u"b", 2, 3},  {u"abc", u"c", 3, -1},
      {u"abc", u"", 3, 3},    {u"abc", u"", 4, -1},   {u"abc", u"a", 4, -1},
      {u"abc", u"a", -1, -1}, {u"abc", u"", 1, 1},    {u"abc", u"abcd", 0, -1},
      {u"aab", u"ab", 0, 1},  {nullptr, u"a", 0, -1}, {u"a", nullptr, 0, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindSubstring(c.text, c.pattern, c.start), c.expected) << c.start;
  }
}

TEST(WideToAnsiTest, ConvertsToWindows1252) {
  char buffer[16] = {};
  WideToAnsi(buffer, sizeof(buffer), u"A\u00E9\u20AC", 3);
  EXPECT_EQ(std::string(buffer), "A\xE9\x80");
}

TEST(WideToAnsiTest, Failures) {
  char buffer[4] = {};
  EXPECT_EQ(ThrownBy([&] { WideToAnsi(buffer, 2, u"abc", 3); }), kInsufficientBuffer);
  EXPECT_EQ(ThrownBy([&] { WideToAnsi(nullptr, 4, u"abc", 3); }), E_INVALIDARG);
  // No room for the terminator.
  EXPECT_EQ(ThrownBy([&] { WideToAnsi(buffer, 3, u"abc", 3); }), E_FAIL);
  // Characters outside the code page would become "?": refused.
  EXPECT_EQ(ThrownBy([&] { WideToAnsi(buffer, 4, u"a\u4E2D", 2); }), E_FAIL);
  EXPECT_EQ(ThrownBy([&] { WideToAnsi(buffer, 4, u"\U0001F600", 2); }), E_FAIL);
  EXPECT_EQ(ThrownBy([&] { WideToAnsi(buffer, 4, nullptr, 3); }), S_OK);
}

TEST(AllocBstrOrThrowTest, CopiesTheText) {
  BSTR text = AllocBstrOrThrow(u"ab");
  EXPECT_EQ(SysStringLen(text), 2u);
  EXPECT_EQ(std::u16string(text), u"ab");
  SysFreeString(text);
  EXPECT_EQ(ThrownBy([] { AllocBstrOrThrow(nullptr); }), E_OUTOFMEMORY);
}

TEST(ParseWideLongTest, ReadsAsTheRuntimeDoesOn32Bits) {
  struct Case {
    const char16_t* text;
    int32_t signedValue;
    uint32_t unsignedValue;
    size_t stop;  // characters read
  } cases[] = {
      {u"42", 42, 42, 2},
      {u"  \t+7x", 7, 7, 5},
      {u"-1", -1, 4294967295u, 2},
      {u"3-5", 3, 3, 1},
      {u"007", 7, 7, 3},
      {u"2147483647", 2147483647, 2147483647u, 10},
      {u"2147483648", 2147483647, 2147483648u, 10},
      {u"-2147483648", -2147483647 - 1, 2147483648u, 11},
      {u"-2147483649", -2147483647 - 1, 2147483647u, 11},
      {u"4294967295", 2147483647, 4294967295u, 10},
      {u"4294967296", 2147483647, 4294967295u, 10},
      {u"-4294967296", -2147483647 - 1, 4294967295u, 11},
      {u"99999999999999999999", 2147483647, 4294967295u, 20},
      // Without digits nothing is read, not even the blanks or the sign.
      {u"_Undefined_", 0, 0, 0},
      {u"  -x", 0, 0, 0},
      {u"", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + std::u16string(c.text).size()));
    const WCHAR* end = nullptr;
    EXPECT_EQ(ParseWideLong(c.text, &end), c.signedValue);
    EXPECT_EQ(static_cast<size_t>(end - c.text), c.stop);
    end = nullptr;
    EXPECT_EQ(ParseWideUnsignedLong(c.text, &end), c.unsignedValue);
    EXPECT_EQ(static_cast<size_t>(end - c.text), c.stop);
  }
  EXPECT_EQ(ParseWideLong(nullptr), 0);
  EXPECT_EQ(ParseWideUnsignedLong(nullptr), 0u);
}

}  // namespace
