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

  bool IsActive() const { return active_; }
  // Inactive: false. Active: false, true, false, true, ... from a reset (true every second
  // call).
  bool Tick();
  // Starts the alternation again; nothing when inactive.
  void Reset();

 private:
  // The call after a reset or a true Tick has been made.
  bool halfway_ = false;
  bool active_ = false;
};
