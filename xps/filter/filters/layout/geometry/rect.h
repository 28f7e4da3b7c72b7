// CXDRect: a rectangle on a page or a sheet, in XPS units (1/96 inch), and the rectangle
// helpers that the page objects, the placements and the line builders share.
#pragma once

#include "xps/platform/com/hresult.h"

struct CXDRect {
  double x = 0.0;
  double y = 0.0;
  double width = 0.0;
  double height = 0.0;
};

// Grows the rectangle by dx on the left and the right and by dy at the top and the
// bottom; negative values shrink it. A null rect does nothing.
void InflateRect(CXDRect* rect, double dx, double dy);

// Shrinks the rectangle on every side by the printer margin of this build, in XPS units
// at the resolution of the index (0: 600 dpi, 1: 1200 dpi). rect null: E_POINTER; any
// other index: E_INVALIDARG, and the rectangle stays.
HRESULT ShrinkByPrinterMargin(CXDRect* rect, int resolutionIndex);

// out := the overlap of a and b; out may be a or b. A width or height of the result may
// be zero (rectangles that touch) or negative (rectangles apart). True unless the result
// IsEmptyArea. out null: false.
bool IntersectRect(CXDRect* out, const CXDRect& a, const CXDRect& b);

// True when w or h is no larger than the double epsilon (negative sizes are empty).
bool IsEmptyArea(double w, double h);

// The device dots per inch of a resolution index (0: 600, 1: 1200); 0 for any other.
int DotsPerInch(int resolutionIndex);

// A length in device dots at a resolution of dpi dots per inch, in XPS units.
double DotsToXpsUnits(double dots, int dpi);
