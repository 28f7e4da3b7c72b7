// Option indexes of the layout keywords that the layout filter's decisions test: the
// value a ticket getter stores for each option.
#pragma once

#include <cstdint>

// PageZOdmPaperOrientation.
enum PaperOrientation : int32_t {
  kOrientationLandscape = 0,
  kOrientationPortrait = 1,
};

// PageZOdmDuplexType.
enum DuplexType : int32_t {
  kDuplexSimplex = 0,
  kDuplexDuplex = 1,
  kDuplexBooklet = 2,
  kDuplexBookletNoreduction = 3,
};

// PageZOdmBookletBindingType, below the duplex type or the N-in-1 choice.
enum BookletBindingType : int32_t {
  kBookletBindingLeft = 0,
  kBookletBindingRight = 1,
  kBookletBindingTop = 2,
  kBookletBindingBottom = 3,
};

// The side of PageZOdmBinding and PageZOdmBindingForFilter.
enum BindingSide : int32_t {
  kBindingSideAuto = 0,
  kBindingSideLeft = 1,
  kBindingSideRight = 2,
  kBindingSideTop = 3,
  kBindingSideBottom = 4,
};

// JobZOdmFrontCoverMode and JobZOdmBackCoverMode.
enum CoverMode : int32_t {
  kCoverModeBlank = 0,
  kCoverModePrintSimplex = 1,
  kCoverModePrintDuplex = 2,
};
