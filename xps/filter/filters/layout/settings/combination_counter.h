// CXDCombinationCounter: the alternation of the "2In1" combination mode, in which the
// side of a duplex sheet changes every second page.
#pragma once

#include "xps/filter/printticket/combination_setting.h"

class CXDCombinationCounter {
 public:
  // Active exactly when the combination is on with the type "2In1"; a null record gives
  // an inactive counter.
  explicit CXDCombinationCounter(const CXDCombinationSetting* combination);
  virtual ~CXDCombinationCounter() = default;

  bool IsActive() const { return active_ != 0; }
  // Inactive: 0. Active: 0, 1, 0, 1, ... from a reset (1 every second call).
  int Tick();
  // Starts the alternation again; nothing when inactive.
  void Reset();

 private:
  int count_ = 0;
  int active_ = 0;
};
