/*
 * Checks the counter that alternates between 0 and 1 for a combination setting. It is active only
 * when the setting is on and of the 2In1 type; otherwise each tick answers 0. Reset returns an
 * active counter to 0, wherever it stood.
 */
#include "xps/filter/filters/layout/settings/combination_counter.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<int> Ticks(CXDCombinationCounter* counter, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i)
    out.push_back(counter->Tick());
  return out;
}

TEST(CombinationCounterTest, OnlyTwoInOneAlternates) {
  // The second row has the alternating type but is switched off, so the type alone must not make
  // the counter active.
  const struct {
    const char* label;
    int on;
    int type;
    bool active;
  } cases[] = {
      {"2In1", 1, 0, true},
      {"2In1 switched off", 0, 0, false},
      {"2Repeat", 1, 1, false},
      {"4Repeat", 1, 6, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    CXDCombinationSetting setting;
    setting.on = c.on;
    setting.type = c.type;
    CXDCombinationCounter counter(&setting);
    EXPECT_EQ(counter.IsActive(), c.active);
    const std::vector<int> expected =
        c.active ? std::vector<int>{0, 1, 0, 1, 0} : std::vector<int>{0, 0, 0, 0, 0};
    EXPECT_EQ(Ticks(&counter, 5), expected);
  }
  // A counter without a setting is allowed and behaves like an inactive one.
  CXDCombinationCounter none(nullptr);
  EXPECT_FALSE(none.IsActive());
  EXPECT_EQ(none.Tick(), 0);
}

TEST(CombinationCounterTest, AResetStartsTheAlternationAgain) {
  CXDCombinationSetting setting;
  // The type keeps its default, which has to be the alternating one for the answers below.
  setting.on = 1;
  CXDCombinationCounter counter(&setting);
  std::vector<int> answers = Ticks(&counter, 2);
  counter.Reset();
  for (int answer : Ticks(&counter, 2))
    answers.push_back(answer);
  EXPECT_EQ(answers, (std::vector<int>{0, 1, 0, 1}));
  // A reset after one tick drops the half-way count.
  counter.Tick();
  // The tick before this answered 0, so without the reset the next answer would be 1.
  counter.Reset();
  EXPECT_EQ(Ticks(&counter, 2), (std::vector<int>{0, 1}));
}

}  // namespace
