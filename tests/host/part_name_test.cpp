#include "xps/host/part_name.h"

#include <gtest/gtest.h>

namespace {

struct ResolveCase {
  const char* source;
  const char* target;
  const char* expected;  // null: no part
};

TEST(PartNameTest, ResolvesTargetsAgainstTheirSource) {
  const ResolveCase cases[] = {
      {"/", "FixedDocumentSequence.fdseq", "/FixedDocumentSequence.fdseq"},
      {"/", "/FixedDocumentSequence.fdseq", "/FixedDocumentSequence.fdseq"},
      {"/Documents/1/Pages/1.fpage", "../../../Resources/font.ttf", "/Resources/font.ttf"},
      {"/Documents/1/Pages/1.fpage", "./img.png", "/Documents/1/Pages/img.png"},
      {"/Documents/1/Pages/1.fpage", "/Resources/a.png#frag", "/Resources/a.png"},
      {"/Documents/1/FixedDocument.fdoc", "Pages/2.fpage", "/Documents/1/Pages/2.fpage"},
      {"/a/b.fpage", "../../c.png", nullptr},  // above the root
      {"/a/b.fpage", "http://example.com/x.png", nullptr},
      {"/a/b.fpage", "//host/x.png", nullptr},
      {"/a/b.fpage", "", nullptr},
      {"/a/b.fpage", "c/", nullptr},
      {"/a/b.fpage", "x%2Fy.png", nullptr},
  };
  for (const ResolveCase& c : cases) {
    const std::optional<std::string> resolved = part_name::Resolve(c.source, c.target);
    if (c.expected == nullptr) {
      EXPECT_FALSE(resolved) << c.source << " + " << c.target << " gave " << resolved.value_or("");
    } else {
      EXPECT_EQ(resolved.value_or("(none)"), c.expected) << c.source << " + " << c.target;
    }
  }
}

TEST(PartNameTest, TellsValidNamesFromInvalidOnes) {
  const struct {
    const char* name;
    bool valid;
  } cases[] = {
      {"/Documents/1/Pages/1.fpage", true},
      {"/[Content_Types].xml", true},
      {"/a%20b.png", true},
      {"Documents/1.fpage", false},
      {"/a//b", false},
      {"/a/", false},
      {"/a/./b", false},
      {"/a/../b", false},
      {"/a./b", false},
      {"/a\\b", false},
      {"/a#b", false},
      {"/a%2fb", false},
      {"/a%zz", false},
      {"/a\x01", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(part_name::IsValid(c.name), c.valid) << c.name;
  EXPECT_FALSE(part_name::IsValid("/" + std::string(2000, 'a')));
}

TEST(PartNameTest, ComparesWithoutCaseOrEscapes) {
  EXPECT_EQ(part_name::Key("/Res/My%20Font.TTF"), part_name::Key("/res/my font.ttf"));
  EXPECT_NE(part_name::Key("/res/a.ttf"), part_name::Key("/res/b.ttf"));
}

TEST(PartNameTest, NamesRelationshipsPartsAndExtensions) {
  EXPECT_EQ(part_name::RelationshipsPartOf("/"), "/_rels/.rels");
  EXPECT_EQ(part_name::RelationshipsPartOf("/a/b.fpage"), "/a/_rels/b.fpage.rels");
  EXPECT_TRUE(part_name::IsRelationshipsPart("/a/_rels/b.fpage.rels"));
  EXPECT_TRUE(part_name::IsRelationshipsPart("/_rels/.rels"));
  EXPECT_FALSE(part_name::IsRelationshipsPart("/a/b.rels"));
  EXPECT_EQ(part_name::Extension("/a.b/c.FPage"), "fpage");
  EXPECT_EQ(part_name::Extension("/a.b/c"), "");
  EXPECT_EQ(part_name::Folder("/a/b/c.png"), "/a/b/");
}

}  // namespace
