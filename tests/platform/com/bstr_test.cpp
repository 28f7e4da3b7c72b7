/*
 * Checks how BSTRs are allocated, measured, replaced and freed, as a caller sees it. The tests
 * read a length through the functions or straight from the four bytes in front of the text. That
 * prefix decides the length, so zeros inside the text do not shorten it, and the caller frees what
 * it allocated.
 */
#include "xps/platform/com/bstr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Needs a string from one of the allocators: null or a plain literal has no prefix to read.
uint32_t Prefix(BSTR text) {
  uint32_t prefix = 0;
  std::memcpy(&prefix, reinterpret_cast<const char*>(text) - 4, 4);
  return prefix;
}

TEST(BstrTest, CarriesAByteLengthPrefix) {
  BSTR text = SysAllocString(u"abc");
  ASSERT_NE(text, nullptr);
  // Three UTF-16 units of two bytes make 6; the terminator is not counted.
  EXPECT_EQ(Prefix(text), 6u);
  EXPECT_EQ(SysStringLen(text), 3u);
  EXPECT_EQ(SysStringByteLen(text), 6u);
  EXPECT_EQ(text[3], 0);
  SysFreeString(text);
}

TEST(BstrTest, LengthComesFromThePrefixNotTheTerminator) {
  const WCHAR withNul[] = {u'a', 0, u'b'};
  BSTR text = SysAllocStringLen(withNul, 3);
  EXPECT_EQ(SysStringLen(text), 3u);
  EXPECT_EQ(text[2], u'b');
  EXPECT_EQ(text[3], 0);
  SysFreeString(text);

  BSTR zeros = SysAllocStringLen(nullptr, 4);
  EXPECT_EQ(SysStringLen(zeros), 4u);
  for (int i = 0; i <= 4; ++i)
    EXPECT_EQ(zeros[i], 0);
  SysFreeString(zeros);
}

TEST(BstrTest, OddByteLengthsAreKept) {
  BSTR bytes = SysAllocStringByteLen("abc", 3);
  EXPECT_EQ(SysStringByteLen(bytes), 3u);
  // 3 bytes hold one whole two-byte unit, so the unit count rounds down.
  EXPECT_EQ(SysStringLen(bytes), 1u);
  EXPECT_EQ(std::memcmp(bytes, "abc", 3), 0);
  EXPECT_EQ(reinterpret_cast<const char*>(bytes)[3], 0);
  SysFreeString(bytes);
}

TEST(BstrTest, NullIsTheEmptyString) {
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(SysStringByteLen(nullptr), 0u);
  SysFreeString(nullptr);
  // An empty literal gives a real allocation of length 0, unlike null.
  BSTR empty = SysAllocString(u"");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(SysStringLen(empty), 0u);
  SysFreeString(empty);
}

TEST(BstrTest, ReAllocReplacesTheString) {
  BSTR text = SysAllocString(u"old");
  EXPECT_TRUE(SysReAllocString(&text, u"newer"));
  EXPECT_EQ(std::u16string(text), u"newer");
  EXPECT_EQ(SysStringLen(text), 5u);
  SysFreeString(text);
  EXPECT_FALSE(SysReAllocString(nullptr, u"x"));
}

TEST(BstrTest, WideLength) {
  EXPECT_EQ(WideLength(nullptr), 0u);
  EXPECT_EQ(WideLength(u""), 0u);
  // A character above U+FFFF takes a surrogate pair, hence two units.
  EXPECT_EQ(WideLength(u"\U0001F600"), 2u);
}

}  // namespace
