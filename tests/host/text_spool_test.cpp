#include "xps/host/text_spool.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string ReadBack(const TextSpool& spool) {
  std::string text;
  spool.ForEachPiece([&](const std::string& piece) { text += piece; });
  return text;
}

}  // namespace

// Short lists stay in memory; long ones go through the temporary file; either way the
// text comes back whole and in order.
TEST(TextSpoolTest, GivesBackWhatWasAppendedInOrder) {
  for (const size_t entries : {0u, 1u, 100u, 20000u}) {
    SCOPED_TRACE(entries);
    TextSpool spool;
    std::string expected;
    for (size_t i = 0; i < entries; ++i) {
      const std::string entry = "<Override PartName=\"/p" + std::to_string(i) + ".xml\"/>";
      spool.Append(entry);
      expected += entry;
    }
    EXPECT_EQ(spool.empty(), entries == 0);
    EXPECT_EQ(ReadBack(spool), expected);
    // A second reading gives the same.
    EXPECT_EQ(ReadBack(spool), expected);
  }
}
