#include "xps/filter/filters/pattern/tile_viewport.h"

#include <string>

#include <gtest/gtest.h>

namespace {

struct ScaleCase {
  const char16_t* viewport;
  HRESULT expected;
  const char16_t* scaled;  // the new text when expected is S_OK
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
  const std::u16string text(c.viewport);
  *os << '"' << std::string(text.begin(), text.end()) << '"';
}

class ScaleTileViewportTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleTileViewportTest, ScalesOrLeavesTheViewport) {
  const CXDTileViewport viewport(GetParam().viewport);
  CXDBstr scaled;
  EXPECT_EQ(ScaleTileViewport(viewport, scaled.Put()), GetParam().expected);
  if (GetParam().expected == S_OK) {
    EXPECT_EQ(std::u16string(scaled.Text()), std::u16string(GetParam().scaled));
  } else {
    EXPECT_TRUE(scaled.IsNull());
  }
  EXPECT_EQ(std::u16string(viewport.GetText()), std::u16string(GetParam().viewport));
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    ScaleTileViewportTest,
    testing::Values(
        // Divided by 8 on each side.
        ScaleCase{u"0,0,64,32", S_OK, u"0,0,8.000000,4.000000"},
        ScaleCase{u"0,0,96,96", S_OK, u"0,0,12.000000,12.000000"},
        ScaleCase{u"10.5,-3,1,3", S_OK, u"10.5,-3,0.125000,0.375000"},
        // x and y are kept exactly as they stand, blanks included; w and h are read
        // as the C runtime reads numbers (leading blanks, longest valid prefix).
        ScaleCase{u" 1 , 2 , 16px,\t8e1", S_OK, u" 1 , 2 ,2.000000,10.000000"},
        // Fields after the fourth are ignored; empty fields are skipped.
        ScaleCase{u"0,0,64,32,99", S_OK, u"0,0,8.000000,4.000000"},
        ScaleCase{u",0,,0,64,32", S_OK, u"0,0,8.000000,4.000000"},
        // A tiny tile: the smaller side becomes exactly the smallest size.
        ScaleCase{u"0,0,0.004,1", S_OK, u"0,0,0.001000,0.250000"},
        ScaleCase{u"0,0,1,0.002", S_OK, u"0,0,0.500000,0.001000"},
        // Too few fields.
        ScaleCase{u"0,0,64", S_FALSE, nullptr},
        ScaleCase{u"0,0,64,", S_FALSE, nullptr},
        ScaleCase{u"", S_FALSE, nullptr},
        // Zero sizes, or sizes that are no number.
        ScaleCase{u"0,0,10,0", S_FALSE, nullptr},
        ScaleCase{u"0,0,0,10", S_FALSE, nullptr},
        ScaleCase{u"0,0,abc,10", S_FALSE, nullptr},
        // Negative and non-finite sizes are no tile to refine: their signs are not flipped.
        ScaleCase{u"0,0,-64,32", S_FALSE, nullptr},
        ScaleCase{u"0,0,64,-32", S_FALSE, nullptr},
        ScaleCase{u"0,0,1e999,32", S_FALSE, nullptr},
        ScaleCase{u"0,0,inf,32", S_FALSE, nullptr},
        ScaleCase{u"0,0,nan,32", S_FALSE, nullptr},
        // A tile at or below the smallest size is never enlarged.
        ScaleCase{u"0,0,0.001,1", S_FALSE, nullptr},
        ScaleCase{u"0,0,0.0005,0.0005", S_FALSE, nullptr}));

TEST(ScaleTileViewportErrorsTest, NullOutPointer) {
  const CXDTileViewport viewport(u"0,0,64,32");
  EXPECT_EQ(ScaleTileViewport(viewport, nullptr), E_POINTER);
}

}  // namespace
