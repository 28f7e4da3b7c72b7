#include "xps/filter/framework/xml_escape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/dom_documents.h"
#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/wide_string.h"

using xps_test::ComRef;

namespace {

// The escape written out the long way: the text up to its first NUL in a wide string,
// then each character replaced in its own pass, "&" first.
std::u16string EscapedInFivePasses(const std::u16string& text) {
  CXDWideString escaped(text.c_str(), static_cast<int>(text.size()));
  escaped.ReplaceAll(u"&", u"&amp;");
  escaped.ReplaceAll(u"<", u"&lt;");
  escaped.ReplaceAll(u">", u"&gt;");
  escaped.ReplaceAll(u"\"", u"&quot;");
  escaped.ReplaceAll(u"'", u"&apos;");
  escaped.ReplaceAll(u"\t", u"&#9;");
  escaped.ReplaceAll(u"\n", u"&#10;");
  escaped.ReplaceAll(u"\r", u"&#13;");
  return std::u16string(escaped.GetBuffer(), static_cast<size_t>(escaped.GetLength()));
}

// Texts where a one-pass escape could go wrong: entities that look like the output,
// markup characters next to each other and at both ends, a NUL inside, surrogates, and
// a text long enough to grow past a first string block several times.
std::vector<std::u16string> TrickyTexts() {
  std::vector<std::u16string> texts = {
      u"a",
      u"&",
      u"&&",
      u"<<>>",
      u"&lt;",
      u"&amp;amp;",
      u"&#38;&#x26;",
      u"\"'\"'",
      u"'&'",
      u"x&<>\"'y",
      u"'\"><&",
      u";amp&",
      u"&quot",
      u"{StaticResource Mark}",
      u"M 0,0 L 816,0 816,1056 0,1056 Z",
      std::u16string(u"a\0&b", 4),
      std::u16string(u"\0<", 2),
      std::u16string(u"<\0", 2),
      u"\xD800&\xDC00",
      u"\U0001F600<\u00e9>",
      u"\t",
      u"a\tb\nc\rd",
      u"\r\n&\n\r",
      u"&#9;\t",
      std::u16string(u"\t\0\n", 3),
  };
  std::u16string longText;
  for (int i = 0; i < 500; ++i)
    longText += u"<a href=\"x&y\">it's</a>";
  texts.push_back(longText);
  texts.push_back(std::u16string(2000, u'&'));
  texts.push_back(std::u16string(2000, u'z'));
  return texts;
}

TEST(XmlEscapeTest, OnePassGivesWhatFivePassesGive) {
  for (const std::u16string& text : TrickyTexts()) {
    const std::u16string expected = EscapedInFivePasses(text);
    BSTR value = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    ASSERT_EQ(XmlEscape(&value), S_OK);
    EXPECT_EQ(std::u16string(value, SysStringLen(value)), expected) << text.size();
    SysFreeString(value);

    std::u16string appended = u"prefix";
    AppendXmlEscaped(text, &appended);
    EXPECT_EQ(appended, u"prefix" + expected) << text.size();
  }
}

TEST(XmlEscapeTest, AValueThatNeedsNoChangeKeepsItsString) {
  BSTR value = SysAllocString(u"Fill=#FF000000 {StaticResource}");
  const BSTR before = value;
  EXPECT_EQ(XmlEscape(&value), S_OK);
  EXPECT_EQ(value, before);
  SysFreeString(value);
}

TEST(XmlEscapeTest, ReplacesMarkupCharactersAndLineBreaks) {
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
      // Tab, line feed and carriage return as character references, so that an
      // attribute value keeps them when it is read again.
      {u"a\tb", u"a&#9;b"},
      {u"line\nline", u"line&#10;line"},
      {u"cr\r\nlf", u"cr&#13;&#10;lf"},
      {u"\t&\n", u"&#9;&amp;&#10;"},
      // Other control and white-space characters stay.
      {u"\v\f \u00a0", u"\v\f \u00a0"},
  };
  for (const auto& c : cases) {
    BSTR value = SysAllocString(c.in);
    ASSERT_EQ(XmlEscape(&value), S_OK);
    EXPECT_EQ(std::u16string(value, SysStringLen(value)), c.out);
    SysFreeString(value);
  }
}

// What the escape is for: a value written into an attribute and read back by a parser is
// the value that was written, white space between words included.
TEST(XmlEscapeTest, AttributeValuesSurviveARoundTripThroughAParser) {
  const std::u16string values[] = {
      u"A&B <\"q\"> it's",
      u"tab\there",
      u"two\nlines",
      u"cr\r\nlf",
      u" lead and trail ",
      u"\U0001F600 and \u00e9",
  };
  for (const std::u16string& value : values) {
    std::u16string markup = u"<a v=\"";
    AppendXmlEscaped(value, &markup);
    markup += u"\"/>";
    const ComRef<IXMLDOMDocument2> document =
        xps_test::LoadDocumentXml(xps_test::Utf8Of(markup.data(), markup.size()));
    ASSERT_TRUE(document) << xps_test::Utf8Of(markup.data(), markup.size());
    CXDComPtr<IXMLDOMElement> root;
    ASSERT_EQ(document->get_documentElement(root.Put()), S_OK);
    CXDBstr name(u"v");
    VARIANT read;
    VariantInit(&read);
    ASSERT_EQ(root->getAttribute(name.Get(), &read), S_OK);
    ASSERT_EQ(read.vt, VT_BSTR);
    EXPECT_EQ(std::u16string(read.bstrVal, SysStringLen(read.bstrVal)), value);
    VariantClear(&read);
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
