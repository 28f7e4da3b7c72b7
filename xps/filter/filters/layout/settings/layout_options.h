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

// JobDuplexAllDocumentsContiguously and DocumentDuplex.
enum DuplexOption : int32_t {
  kDuplexOneSided = 0,
  kDuplexTwoSidedShortEdge = 1,
  kDuplexTwoSidedLongEdge = 2,
};

// The edge kind of PageZOdmBinding and PageZOdmBindingForFilter.
enum BindingEdgeKind : int32_t {
  kBindingEdgePlain = 0,
  kBindingEdgeLong = 1,
  kBindingEdgeShort = 2,
};

// PageZOdmBindShiftMode: the gutter is taken out of the page (the page reduced beside
// it) or the page is moved by it.
enum BindShiftMode : int32_t {
  kBindShiftAuto = 0,
  kBindShiftParallel = 1,
};

// JobZOdmCombinationType.
enum CombinationType : int32_t {
  kCombination2In1 = 0,
  kCombination2Repeat = 1,
  kCombination2RepeatRL = 2,
  kCombination2RepeatRR = 3,
  kCombination2RepeatRU = 4,
  kCombination2RepeatRD = 5,
  kCombination4Repeat = 6,
};

// PageZOdmNin1BorderType: a frame around each page, or lines between the pages only.
enum Nin1BorderType : int32_t {
  kNin1BorderFrame = 0,
  kNin1BorderLine = 1,
};
