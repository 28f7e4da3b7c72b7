#include "xps/filter/filters/layout/sheets/nup_grid.h"

#include "xps/filter/filters/layout/settings/layout_options.h"

namespace {

// The grid of each N-up type on a Portrait sheet, by type index. On a Landscape sheet
// columns and rows are exchanged (the square grids stay as they are).
struct NupGrid {
  int32_t columns;
  int32_t rows;
};
constexpr NupGrid kPortraitGrids[] = {
    {2, 1},  // "2in1"
    {2, 2},  // "4in1"
    {3, 2},  // "6in1"
    {3, 3},  // "9in1"
    {4, 4},  // "16in1"
};

NupGrid GridOf(const CXDNin1Setting& nin1, int32_t orientation) {
  if (!nin1.IsNup())
    return {0, 0};
  const NupGrid grid = kPortraitGrids[nin1.type];
  if (orientation == kOrientationPortrait)
    return grid;
  return {grid.rows, grid.columns};
}

// How an order type walks the grid: along the rows or down the columns first, and from
// which corner.
struct OrderWalk {
  int32_t orderType;
  bool columnsFirst;
  bool fromRight;
  bool fromBottom;
  // Only a "2in1" grid (one column when it is followed) is walked this way.
  bool only2in1;
};
constexpr OrderWalk kOrderWalks[] = {
    {kNin1OrderLeftToRight, false, false, false, false},
    {kNin1OrderRightToLeft, false, true, false, false},
    {kNin1OrderTopToBottom, false, false, false, false},
    {kNin1OrderBottomToTop, false, false, true, true},
    {kNin1OrderUpperLeftRows, false, false, false, false},
    {kNin1OrderUpperLeftColumns, true, false, false, false},
    {kNin1OrderUpperRightRows, false, true, false, false},
    {kNin1OrderUpperRightColumns, true, true, false, false},
};

const OrderWalk* FindWalk(const CXDNin1Setting& nin1) {
  for (const OrderWalk& walk : kOrderWalks) {
    if (walk.orderType != nin1.orderType)
      continue;
    if (walk.only2in1 && nin1.type != kNin1Type2in1)
      return nullptr;
    return &walk;
  }
  return nullptr;
}

// The orders a "2in1" grid keeps, and the one any other order becomes, by whether the
// grid has two columns (Portrait) or two rows.
struct TwoUpOrders {
  int32_t forward;
  int32_t backward;
  // What the other direction's orders become.
  int32_t fromForward;
  int32_t fromBackward;
};
constexpr TwoUpOrders kAcross = {kNin1OrderLeftToRight, kNin1OrderRightToLeft,
                                 kNin1OrderTopToBottom, kNin1OrderBottomToTop};
constexpr TwoUpOrders kDown = {kNin1OrderTopToBottom, kNin1OrderBottomToTop, kNin1OrderLeftToRight,
                               kNin1OrderRightToLeft};

void AdjustTwoUp(CXDNin1Setting* nin1, const TwoUpOrders& orders) {
  if (nin1->orderType == orders.fromForward)
    nin1->orderType = orders.forward;
  else if (nin1->orderType == orders.fromBackward)
    nin1->orderType = orders.backward;
  else if (nin1->orderType != orders.forward && nin1->orderType != orders.backward)
    nin1->orderType = orders.forward;
}

}  // namespace

int32_t NupColumns(const CXDNin1Setting& nin1, int32_t orientation) {
  return GridOf(nin1, orientation).columns;
}

int32_t NupRows(const CXDNin1Setting& nin1, int32_t orientation) {
  return GridOf(nin1, orientation).rows;
}

int32_t OppositeOrientation(int32_t orientation) {
  return orientation == kOrientationLandscape ? kOrientationPortrait : kOrientationLandscape;
}

int32_t CellOrientation(const CXDNin1Setting& nin1, int32_t orientation) {
  return nin1.HasRotatedCells() ? OppositeOrientation(orientation) : orientation;
}

void AdjustOrderType(CXDNin1Setting* nin1, int32_t orientation) {
  if (nin1 == nullptr)
    return;
  if (nin1->type == kNin1Type2in1) {
    // TopToBottom is taken for LeftToRight and BottomToTop for RightToLeft, and back.
    AdjustTwoUp(nin1, orientation == kOrientationPortrait ? kAcross : kDown);
    return;
  }
  if (nin1->type >= kNin1Type4in1 && nin1->type <= kNin1Type16in1 &&
      nin1->orderType >= kNin1OrderLeftToRight && nin1->orderType <= kNin1OrderBottomToTop) {
    nin1->orderType = kNin1OrderUpperLeftRows;
  }
}

HRESULT PageOrder(const CXDNin1Setting& nin1, int32_t orientation, std::vector<int32_t>* out) {
  if (out == nullptr)
    return E_POINTER;
  out->clear();
  const NupGrid grid = GridOf(nin1, orientation);
  const OrderWalk* walk = FindWalk(nin1);
  if (walk == nullptr)
    return S_OK;
  out->reserve(static_cast<size_t>(grid.columns * grid.rows));
  for (int32_t row = 0; row < grid.rows; ++row) {
    for (int32_t column = 0; column < grid.columns; ++column) {
      const int32_t c = walk->fromRight ? grid.columns - 1 - column : column;
      const int32_t r = walk->fromBottom ? grid.rows - 1 - row : row;
      out->push_back(walk->columnsFirst ? c * grid.rows + r + 1 : r * grid.columns + c + 1);
    }
  }
  return S_OK;
}
