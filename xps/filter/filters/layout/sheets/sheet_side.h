// CXDSheetSide: which side of a duplex sheet the output page being built goes on. A job
// starts on a back side, so that its first page resets it to a front; duplex pages then
// alternate between front and back (every second page with the "2In1" combination), and
// a new run of pages (one-sided pages, a chapter, a cover) starts on a front side again.
#pragma once

#include <cstdint>

#include "xps/filter/filters/layout/settings/combination_counter.h"

class CXDSheetSide {
 public:
  bool IsBack() const { return back_; }
  void SetBack() { back_ = true; }
  void Invert() { back_ = !back_; }

  // A front side; the combination's alternation starts again. combination may be null.
  void Reset(CXDCombinationCounter* combination);
  // The side of a page of the duplex type after a page of the previous duplex type:
  // one-sided pages stay on front sides; a duplex page turns the sheet over, unless it is
  // the job's first page or follows a page that was not duplex; booklet pages leave the
  // side to the booklet. A chapter start is a front side whatever came before.
  void Update(int32_t duplexType,
              int32_t previousDuplexType,
              bool firstPage,
              bool chapterStart,
              CXDCombinationCounter* combination);

 private:
  bool back_ = true;
};
