/*
 * Checks how part names are resolved, validated, compared and derived from one another. Two tests
 * hold CompareKeys to the order of the built keys: the sign of comparing two Key results is the
 * expected value, and CompareKeys must give that sign for names passed whole, split after the last
 * slash, or one of each. The first takes all pairs of a fixed list, the second random names that
 * share a beginning.
 */
#include "xps/host/part_name.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

struct ResolveCase {
  const char* source;
  const char* target;
  const char* expected;  // null: no part
};

TEST(PartNameTest, ResolvesTargetsAgainstTheirSource) {
  // The source's leaf is dropped before the target is applied. From /Documents/1/Pages/1.fpage
  // three ".." steps use up Documents, 1 and Pages and land on the root; from /a/b.fpage the
  // second ".." would leave it, so there is no part.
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
  // 2001 characters that are all allowed, so it is the length alone that makes this name invalid.
  EXPECT_FALSE(part_name::IsValid("/" + std::string(2000, 'a')));
}

TEST(PartNameTest, ComparesWithoutCaseOrEscapes) {
  // %20 matches a plain space and capitals match small letters.
  EXPECT_EQ(part_name::Key("/Res/My%20Font.TTF"), part_name::Key("/res/my font.ttf"));
  EXPECT_NE(part_name::Key("/res/a.ttf"), part_name::Key("/res/b.ttf"));
}

// Compare functions promise a sign but no magnitude, so results are reduced to -1, 0 or 1 before
// they are matched: -7 gives 0 - 1 = -1.
int Sign(int value) {
  return (value > 0) - (value < 0);
}

// Keys compared without being made order names exactly as the keys themselves
// do, with each name whole or split into its folder and leaf.
TEST(PartNameTest, ComparesKeysInPiecesAsTheKeysCompare) {
  // Holds pairs that are equal only once decoded (%2a and *, %C3%A9 and its raw UTF-8 bytes),
  // escapes cut short or without hex digits, and %2541, which decoded once reads %41 and looks
  // like an escape again.
  const char* names[] = {
      "/Res/My%20Font.TTF",
      "/res/my font.ttf",
      "/res/a.ttf",
      "/res/A.TTF",
      "/res/a.ttf2",
      "/res/%41.ttf",
      "/res%2a/b",
      "/res*/b",
      "/res/%4",
      "/res/%4g",
      "/res/%e9.png",
      "/res/%C3%A9.png",
      "/RES/\xc3\xa9.PNG",
      "/res",
      "/res/",
      "/%25",
      "/%2541",
      "/%",
      "/a/b/c",
      "/a/bc",
  };
  auto split = [](const std::string& name) {
    // "/res/a.ttf" becomes "/res/" and "a.ttf"; "/res/" keeps an empty leaf.
    const size_t slash = name.rfind('/');
    return std::make_pair(name.substr(0, slash + 1), name.substr(slash + 1));
  };
  // Pairs run in both orders and include a name with itself, so less, equal and greater all occur.
  for (const std::string a : names) {
    for (const std::string b : names) {
      const int expected = Sign(part_name::Key(a).compare(part_name::Key(b)));
      const auto [aFolder, aLeaf] = split(a);
      const auto [bFolder, bLeaf] = split(b);
      EXPECT_EQ(Sign(part_name::CompareKeys(a, {}, b, {})), expected) << a << " " << b;
      EXPECT_EQ(Sign(part_name::CompareKeys(aFolder, aLeaf, bFolder, bLeaf)), expected)
          << a << " " << b;
      // One name whole and the other in pieces puts a break on one side only.
      EXPECT_EQ(Sign(part_name::CompareKeys(a, {}, bFolder, bLeaf)), expected) << a << " " << b;
    }
  }
}

// Names that share long runs and differ near escapes, where a comparison that skips
// what two names share must stop before an escape the next bytes complete otherwise.
TEST(PartNameTest, ComparesRandomNamesWithEscapesAsTheKeysCompare) {
  // The fixed seed, with % in place of a library distribution, gives the same names on each run,
  // so a failure can be repeated.
  std::mt19937 random(20270104);
  // A quarter of the characters are %, and g and G are no hex digits, so whole and broken escapes
  // are both frequent.
  const std::string alphabet = "%%%4411aAgG/";
  auto name = [&] {
    std::string text = "/";
    const size_t length = 1 + random() % 9;
    for (size_t i = 0; i < length; ++i)
      text.push_back(alphabet[random() % alphabet.size()]);
    return text;
  };
  auto split = [](const std::string& text) {
    const size_t slash = text.rfind('/');
    return std::make_pair(text.substr(0, slash + 1), text.substr(slash + 1));
  };
  for (int round = 0; round < 20000; ++round) {
    const std::string common = name();
    // The shared part may end inside an escape: "/a%4" followed by "1" or "g" gives "/a%41", a
    // full escape, and "/a%4g", which is none.
    const std::string a = common + name().substr(1);
    // Odd rounds compare a name with itself, as random tails would seldom give equal names.
    const std::string b = round % 2 == 0 ? common + name().substr(1) : a;
    const int expected = Sign(part_name::Key(a).compare(part_name::Key(b)));
    const auto [aFolder, aLeaf] = split(a);
    const auto [bFolder, bLeaf] = split(b);
    ASSERT_EQ(Sign(part_name::CompareKeys(a, {}, b, {})), expected) << a << " " << b;
    ASSERT_EQ(Sign(part_name::CompareKeys(aFolder, aLeaf, bFolder, bLeaf)), expected)
        << a << " " << b;
    ASSERT_EQ(Sign(part_name::CompareKeys(a, {}, bFolder, bLeaf)), expected) << a << " " << b;
  }
}

TEST(PartNameTest, NamesRelationshipsPartsAndExtensions) {
  EXPECT_EQ(part_name::RelationshipsPartOf("/"), "/_rels/.rels");
  EXPECT_EQ(part_name::RelationshipsPartOf("/a/b.fpage"), "/a/_rels/b.fpage.rels");
  EXPECT_TRUE(part_name::IsRelationshipsPart("/a/_rels/b.fpage.rels"));
  EXPECT_TRUE(part_name::IsRelationshipsPart("/_rels/.rels"));
  // The .rels extension is not enough; the part must also lie in a _rels folder.
  EXPECT_FALSE(part_name::IsRelationshipsPart("/a/b.rels"));
  EXPECT_EQ(part_name::Extension("/a.b/c.FPage"), "fpage");
  // The dot belongs to the folder, so the leaf has no extension.
  EXPECT_EQ(part_name::Extension("/a.b/c"), "");
  EXPECT_EQ(part_name::Folder("/a/b/c.png"), "/a/b/");
}

}  // namespace
