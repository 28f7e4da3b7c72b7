/*
 * Appends names to a NameList and checks that ForEach gives them back unchanged, in order and with
 * repeats kept.
 */
#include "xps/host/name_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> ReadBack(const NameList& list) {
  std::vector<std::string> names;
  list.ForEach([&](const std::string& name) { names.push_back(name); });
  return names;
}

TEST(NameListTest, GivesBackEveryNameInOrder) {
  // The order matters: the longer "10.fpage" comes before "1.fpage", which then follows itself,
  // and the 301-character name comes before one a single character longer.
  const std::vector<std::string> names = {
      "/Documents/1/Pages/1.fpage",      "/Documents/1/Pages/2.fpage",
      "/Documents/1/Pages/10.fpage",
      "/Documents/1/Pages/1.fpage",  // again, and shorter than the one before
      "/Documents/1/Pages/1.fpage",      "/Other.fpage",
      "/" + std::string(300, 'x'),  // a rest longer than one length byte holds
      "/" + std::string(300, 'x') + "y", "/",
  };
  NameList list;
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(ReadBack(list).empty());
  for (const std::string& name : names)
    list.Append(name);
  EXPECT_FALSE(list.empty());
  EXPECT_EQ(list.size(), names.size());
  EXPECT_EQ(ReadBack(list), names);
}

}  // namespace
