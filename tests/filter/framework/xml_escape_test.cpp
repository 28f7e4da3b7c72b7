#include "xps/filter/framework/xml_escape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(XmlEscapeTest, ReplacesTheFiveMarkupCharacters) {
  const struct {
    const char16_t* in;
    const char16_t* out;
  } cases[] = {
      {u"plain", u"plain"},
      {u"a&b", u"a&amp;b"},
      {u"<Path/>", u"&lt;Path/&gt;"},
      {u"say \"hi\" it's", u"say &quot;hi&quot; it&apos;s"},
      // Entities already in the text are escaped once more: values arrive resolved.
      {u"&amp;", u"&amp;amp;"},
      {u"&<>\"'", u"&amp;&lt;&gt;&quot;&apos;"},
      {u"\u00e9\U00010348", u"\u00e9\U00010348"},
  };
  for (const auto& c : cases) {
    BSTR value = SysAllocString(c.in);
    ASSERT_EQ(XmlEscape(&value), S_OK);
    EXPECT_EQ(std::u16string(value, SysStringLen(value)), c.out);
    SysFreeString(value);
  }
}

TEST(XmlEscapeTest, LeavesEmptyAndNullStringsAlone) {
  BSTR null = nullptr;
  EXPECT_EQ(XmlEscape(&null), S_OK);
  EXPECT_EQ(null, nullptr);
  BSTR empty = SysAllocString(u"");
  BSTR before = empty;
  EXPECT_EQ(XmlEscape(&empty), S_OK);
  EXPECT_EQ(empty, before);
  SysFreeString(empty);
  EXPECT_EQ(XmlEscape(nullptr), E_POINTER);
}

}  // namespace
