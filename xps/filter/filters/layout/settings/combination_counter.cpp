#include "xps/filter/filters/layout/settings/combination_counter.h"

namespace {

// The option index of "2In1" in JobZOdmCombinationType.
constexpr int32_t kTwoInOne = 0;

}  // namespace

CXDCombinationCounter::CXDCombinationCounter(const CXDCombinationSetting* combination)
    : active_(combination != nullptr && combination->on == 1 && combination->type == kTwoInOne
                  ? 1
                  : 0) {}

int CXDCombinationCounter::Tick() {
  if (active_ == 0)
    return 0;
  const int before = count_++;
  if (before != 1)
    return 0;
  count_ = 0;
  return 1;
}

void CXDCombinationCounter::Reset() {
  if (active_ != 0)
    count_ = 0;
}
