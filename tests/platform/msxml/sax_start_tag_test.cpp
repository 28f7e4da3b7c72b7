// Reading back the start tag libxml2 reports: the names in document order, declarations
// told from the other attributes, and bytes that are not the reported tag refused.
#include "xps/platform/msxml/sax_start_tag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TagCase {
  const char* name;
  std::string held;  // what libxml2 holds, up to its input position
  const char* prefix;
  const char* local_name;
  bool read;
  std::vector<std::string> names;  // "=" before a declaration's name, then its prefix
};

std::vector<std::string> Names(const SaxStartTag& tag) {
  std::vector<std::string> names;
  for (size_t i = 0; i < tag.Count(); ++i) {
    std::string name(tag.Name(i));
    if (tag.IsDeclaration(i))
      name = "=" + name + " " + std::string(tag.DeclaredPrefix(i));
    names.push_back(name);
  }
  return names;
}

TEST(SaxStartTagTest, ReadsTheNamesOfTheTagBeingReported) {
  const TagCase cases[] = {
      {"no attributes", "<r><a", "", "a", true, {}},
      {"an empty tag", "text<a/", "", "a", true, {}},
      {"after text and tags",
       "<r><b x='1'/>t&gt;<p:a x='1' p:y = \"2\"",
       "p",
       "a",
       true,
       {"x", "p:y"}},
      {"declarations",
       "<a xmlns='u' b='1' xmlns:p='v' xmlnsq='2' xmlns:='3'",
       "",
       "a",
       true,
       {"=xmlns ", "b", "=xmlns:p p", "xmlnsq", "=xmlns: "}},
      {"values holding markup", "<a v='>\"xmlns:p=\"' w=\"'>/\"  ", "", "a", true, {"v", "w"}},
      {"another element's name", "<ab x='1'", "", "a", false, {}},
      {"another prefix", "<q:a x='1'", "p", "a", false, {}},
      {"no tag", "just text", "", "a", false, {}},
      {"a value left open", "<a x='1", "", "a", false, {}},
      {"a name without a value", "<a x y='1'", "", "a", false, {}},
      {"past the tag", "<a x='1'>text", "", "a", false, {}},
  };
  for (const TagCase& c : cases) {
    const auto* begin = reinterpret_cast<const unsigned char*>(c.held.data());
    const auto* end = begin + c.held.size();
    SaxStartTag tag;
    EXPECT_EQ(tag.Read(begin, end, end, c.prefix, c.local_name), c.read) << c.name;
    if (c.read) {
      EXPECT_EQ(Names(tag), c.names) << c.name;
    }
  }
}

// The tag opens before the first of its values; a hint that lies outside what libxml2
// holds is refused rather than trusted.
TEST(SaxStartTagTest, LooksForTheTagsOpeningBeforeTheHint) {
  const std::string held = "<r><a x='1' y='2'";
  const auto* begin = reinterpret_cast<const unsigned char*>(held.data());
  const auto* end = begin + held.size();
  SaxStartTag tag;
  ASSERT_TRUE(tag.Read(begin, end, begin + held.find('1'), "", "a"));
  EXPECT_EQ(Names(tag), (std::vector<std::string>{"x", "y"}));
  EXPECT_FALSE(tag.Read(begin, end, begin, "", "a"));
  EXPECT_FALSE(tag.Read(begin, end, end + 1, "", "a"));
}

TEST(SaxStartTagTest, TellsQualifiedNames) {
  EXPECT_TRUE(SaxStartTag::IsQualifiedName("p:a", "p", "a"));
  EXPECT_TRUE(SaxStartTag::IsQualifiedName("a", "", "a"));
  EXPECT_FALSE(SaxStartTag::IsQualifiedName("p:a", "", "a"));
  EXPECT_FALSE(SaxStartTag::IsQualifiedName("p:ab", "p", "a"));
  EXPECT_FALSE(SaxStartTag::IsQualifiedName("pa", "p", "a"));
  EXPECT_FALSE(SaxStartTag::IsQualifiedName("q:a", "p", "a"));
}

}  // namespace
