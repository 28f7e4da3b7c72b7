#include "xps/filter/framework/context_color.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ContextColorTest, TellsAContextColourAndWhereItsProfileStands) {
  const struct {
    std::u16string value;
    HRESULT hr;
    int32_t isContext;
    std::u16string profile;
  } cases[] = {
      {u"ContextColor /Profiles/cmyk.icc 1,0.5,0.25,0,1", S_OK, 1, u"/Profiles/cmyk.icc"},
      {u"ContextColor  p.icc,1,0,0", S_OK, 1, u"p.icc"},
      {u"contextcolor p.icc 1,0,0", S_OK, 1, u"p.icc"},
      {u"#FFFFFFFF", S_OK, 0, u""},
      {u"#FF ContextColor p.icc 1", S_OK, 0, u""},
      {u"sc#1,0,0", S_OK, 0, u""},
      {u"SC#1,0,0", S_OK, 0, u""},
      {u"{StaticResource Brush}", S_OK, 0, u""},
      {u"ContextColor", S_OK, 0, u""},
      {u"Red", E_INVALIDARG, -1, u""},
      {u"", E_INVALIDARG, -1, u""},
      {u"ContextColor ", E_FAIL, 0, u""},
      {u"ContextColor , ,", E_FAIL, 0, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.value));
    int32_t isContext = -1;
    std::u16string_view profile = u"untouched";
    EXPECT_EQ(ParseContextColor(c.value, &isContext, &profile), c.hr);
    EXPECT_EQ(isContext, c.isContext);
    EXPECT_EQ(profile, c.profile);
    if (!profile.empty()) {
      // A view into the value, not a copy.
      EXPECT_GE(profile.data(), c.value.data());
      EXPECT_LE(profile.data() + profile.size(), c.value.data() + c.value.size());
    }
  }
  int32_t isContext = 0;
  std::u16string_view profile;
  EXPECT_EQ(ParseContextColor(u"ContextColor p.icc 1", nullptr, &profile), E_POINTER);
  EXPECT_EQ(ParseContextColor(u"ContextColor p.icc 1", &isContext, nullptr), E_POINTER);
}

}  // namespace
