#include "xps/host/name_digest_set.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NameDigestSetTest, HoldsEachDigestOnceThroughEveryGrowth) {
  NameDigestSet set;
  EXPECT_FALSE(set.Contains(NameDigest::Of("/a")));
  constexpr int kNames = 5000;  // many times the first table
  for (int i = 0; i < kNames; ++i) {
    EXPECT_TRUE(set.Insert(NameDigest::Of("/Documents/1/Pages/" + std::to_string(i) + ".fpage")));
  }
  EXPECT_EQ(set.size(), static_cast<size_t>(kNames));
  for (int i = 0; i < kNames; ++i) {
    const std::string name = "/documents/1/PAGES/" + std::to_string(i) + ".fpage";
    EXPECT_TRUE(set.Contains(NameDigest::Of(name))) << name;
    EXPECT_FALSE(set.Insert(NameDigest::Of(name))) << name;
  }
  EXPECT_FALSE(set.Contains(NameDigest::Of("/Documents/1/Pages/5000.fpage")));
  EXPECT_EQ(set.size(), static_cast<size_t>(kNames));
}

// Digests whose low words fall on one slot, and the all-zero digest that marks an
// empty slot, are held like any other.
TEST(NameDigestSetTest, HoldsCollidingAndZeroDigests) {
  NameDigestSet set;
  const NameDigest zero{0, 0};
  EXPECT_FALSE(set.Contains(zero));
  EXPECT_TRUE(set.Insert(zero));
  EXPECT_FALSE(set.Insert(zero));
  for (uint64_t high = 1; high <= 200; ++high)
    EXPECT_TRUE(set.Insert(NameDigest{high, 0}));
  EXPECT_TRUE(set.Contains(zero));
  for (uint64_t high = 1; high <= 200; ++high)
    EXPECT_TRUE(set.Contains(NameDigest{high, 0}));
  EXPECT_FALSE(set.Contains(NameDigest{201, 0}));
  EXPECT_EQ(set.size(), 201u);
}

// Marks stay with their digests as the table grows, and only digests in the set
// take one.
TEST(NameDigestSetTest, KeepsMarksThroughEveryGrowth) {
  NameDigestSet set;
  const NameDigest zero{0, 0};
  EXPECT_FALSE(set.Mark(zero));
  EXPECT_FALSE(set.Mark(NameDigest::Of("/a")));
  set.Insert(zero);
  EXPECT_TRUE(set.Mark(zero));
  for (int i = 0; i < 3000; ++i) {
    const NameDigest digest = NameDigest::Of("/p" + std::to_string(i));
    set.Insert(digest);
    if (i % 3 == 0) {
      EXPECT_TRUE(set.Mark(digest));
    }
  }
  EXPECT_TRUE(set.IsMarked(zero));
  for (int i = 0; i < 3000; ++i) {
    EXPECT_EQ(set.IsMarked(NameDigest::Of("/p" + std::to_string(i))), i % 3 == 0) << i;
  }
  EXPECT_FALSE(set.IsMarked(NameDigest::Of("/p3000")));
}

}  // namespace
