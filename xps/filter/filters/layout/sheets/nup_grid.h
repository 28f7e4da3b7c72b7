// The grid of an N-up sheet: how many columns and rows an N-in-1 type has for an
// orientation, which orientation its cells take, and which of the sheet's pages goes to
// each cell. The N-up sheet and the placements share these rules.
//
// Orientation codes are those of PaperOrientation: 1 Portrait, 0 Landscape.
#pragma once

#include <cstdint>
#include <vector>

#include "xps/filter/printticket/nin1_setting.h"
#include "xps/platform/com/hresult.h"

// Columns and rows of the grid; 0 when N-in-1 is off or the type is not an N-up type.
// A Portrait "2in1" or "6in1" lays its cells side by side, a Landscape one stacks them.
int32_t NupColumns(const CXDNin1Setting& nin1, int32_t orientation);
int32_t NupRows(const CXDNin1Setting& nin1, int32_t orientation);

// The other orientation: Portrait for Landscape (0), Landscape for any other value.
int32_t OppositeOrientation(int32_t orientation);

// The orientation the cells take: the opposite of the given one for the types whose
// cells are turned against the sheet ("2in1", "6in1"), else the given one.
int32_t CellOrientation(const CXDNin1Setting& nin1, int32_t orientation);

// Brings the order type into the orders the grid can follow: a two-column "2in1" orders
// across (left to right or right to left), a two-row one down (top to bottom or bottom
// to top), and the larger grids by one of the four corner orders. nin1 null: nothing.
void AdjustOrderType(CXDNin1Setting* nin1, int32_t orientation);

// The grid's cells row by row (left to right within a row, rows from the top), each
// holding the 1-based number, among the sheet's pages in the order they were added, of
// the page that goes there. The list is emptied first and stays empty for an order type
// the grid cannot follow. out null: E_POINTER.
HRESULT PageOrder(const CXDNin1Setting& nin1, int32_t orientation, std::vector<int32_t>* out);
