/*
 * Tracks whether the next output page goes on the front or back of its sheet, from the duplex
 * types of this page and the one before.
 */
#include "xps/filter/filters/layout/sheets/sheet_side.h"

#include "xps/filter/filters/layout/settings/layout_options.h"

void CXDSheetSide::Reset(CXDCombinationCounter* combination) {
  back_ = false;
  if (combination != nullptr)
    combination->Reset();
}

void CXDSheetSide::Update(int32_t duplexType,
                          int32_t previousDuplexType,
                          bool firstPage,
                          bool chapterStart,
                          CXDCombinationCounter* combination) {
  if (duplexType == kDuplexSimplex) {
    Reset(combination);
  } else if (duplexType == kDuplexDuplex) {
    if (firstPage || previousDuplexType != kDuplexDuplex) {
      Reset(combination);
    } else if (combination == nullptr || !combination->IsActive() || combination->Tick()) {
      // With the "2In1" combination two pages share a side, so it turns every second page.
      Invert();
    }
  }
  // Comes last so that it overrides a turn made above: a chapter that would fall on a back side
  // starts on a front, with the combination's count restarted.
  if (chapterStart)
    Reset(combination);
}
