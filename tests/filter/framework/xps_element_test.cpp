/*
 * Checks that IsXpsElement accepts an element when both its namespace URI and its local name match
 * exactly. Names go in as pointer and length, so one test varies the strings and another varies
 * the lengths.
 */
#include "xps/filter/framework/xps_element.h"

#include <gtest/gtest.h>

#include <string_view>

#include "xps/filter/framework/print_schema_names.h"

namespace {

struct ElementCase {
  const char* what;
  const WCHAR* uri;
  const WCHAR* localName;
  bool isFixedPage;
};

// A null URI stands for an element without a namespace, so it gets length 0 instead of being read.
int Length(const WCHAR* text) {
  return text == nullptr ? 0 : static_cast<int>(std::u16string_view(text).size());
}

TEST(XpsElementTest, NamespaceAndLocalNameTellTheElementNotItsPrefix) {
  const ElementCase cases[] = {
      {"XPS namespace, right name", kXpsNamespace, u"FixedPage", true},
      {"another namespace, same local name", u"urn:other", u"FixedPage", false},
      {"no namespace at all", nullptr, u"FixedPage", false},
      {"an empty namespace", u"", u"FixedPage", false},
      {"XPS namespace, another name", kXpsNamespace, u"Canvas", false},
      {"a name that only begins the same", kXpsNamespace, u"FixedPageX", false},
      {"the XPS namespace with a trailing slash", u"http://schemas.microsoft.com/xps/2005/06/",
       u"FixedPage", false},
  };
  for (const ElementCase& c : cases) {
    EXPECT_EQ(IsXpsElement(c.uri, Length(c.uri), c.localName, Length(c.localName), u"FixedPage"),
              c.isFixedPage)
        << c.what;
  }
}

TEST(XpsElementTest, ReadsOnlyTheLengthsItIsGiven) {
  // The SAX reader hands names as pointer and length, not terminated.
  const WCHAR localName[] = u"FixedPageAndMore";
  // Length 9 covers just "FixedPage" of the longer name. In the next check the name still matches,
  // but ten units of the URI are a mere prefix of it, so the answer is false.
  EXPECT_TRUE(IsXpsElement(kXpsNamespace, Length(kXpsNamespace), localName, 9, u"FixedPage"));
  EXPECT_FALSE(IsXpsElement(kXpsNamespace, 10, localName, 9, u"FixedPage"));
}

}  // namespace
