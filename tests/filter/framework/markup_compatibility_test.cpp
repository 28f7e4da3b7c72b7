#include "xps/filter/framework/markup_compatibility.h"

#include <gtest/gtest.h>

#include <string>

#include "xps/filter/framework/print_schema_names.h"

namespace {

std::string Utf8(const WCHAR* text) {
  std::string ascii;
  for (; *text != 0; ++text)
    ascii += static_cast<char>(*text);
  return ascii;
}

TEST(MarkupCompatibilityTest, TheAttributesAreTheThreeOfTheirNamespace) {
  const struct {
    const WCHAR* uri;
    const WCHAR* localName;
    bool expected;
  } cases[] = {
      {kMarkupCompatibilityNamespace, u"Ignorable", true},
      {kMarkupCompatibilityNamespace, u"ProcessContent", true},
      {kMarkupCompatibilityNamespace, u"MustUnderstand", true},
      {kMarkupCompatibilityNamespace, u"PreserveElements", false},
      {kMarkupCompatibilityNamespace, u"ignorable", false},
      {u"urn:other", u"Ignorable", false},
      {u"", u"Ignorable", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsMarkupCompatibilityAttribute(c.uri, c.localName), c.expected)
        << Utf8(c.uri) << " " << Utf8(c.localName);
  }
}

}  // namespace
