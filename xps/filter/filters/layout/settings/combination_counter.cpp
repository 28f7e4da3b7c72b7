/*
 * Counts pages in pairs for 2In1 with one flag that each active call flips.
 */
#include "xps/filter/filters/layout/settings/combination_counter.h"

#include "xps/filter/filters/layout/settings/layout_options.h"

CXDCombinationCounter::CXDCombinationCounter(const CXDCombinationSetting* combination)
    : active_(combination != nullptr && combination->on == 1 &&
              combination->type == kCombination2In1) {}

bool CXDCombinationCounter::Tick() {
  if (!active_)
    return false;
  // From false the flag turns true and the call gives false; the next call gives true.
  halfway_ = !halfway_;
  return !halfway_;
}

void CXDCombinationCounter::Reset() {
  if (active_)
    halfway_ = false;
}
