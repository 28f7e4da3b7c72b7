/*
 * Rectangle and unit arithmetic in doubles. ShrinkByPrinterMargin chains the helpers: index to
 * dpi, dots to units, then a negative inflate. Sizes are not clamped and may turn negative.
 */
#include "xps/filter/filters/layout/geometry/rect.h"

#include <algorithm>
#include <cfloat>
#include <iterator>

#include "xps/filter/framework/build_constants.h"

namespace {

// XPS units per inch.
constexpr double kXpsUnitsPerInch = 96.0;

// The resolutions of the filter's resolution index, in dots per inch.
constexpr int kDotsPerInch[] = {600, 1200};

}  // namespace

void InflateRect(CXDRect* rect, double dx, double dy) {
  if (rect == nullptr)
    return;
  rect->x -= dx;
  rect->y -= dy;
  // Twice dx, because the left edge has already moved: x 10, width 100 and dx -5 give x 15, width
  // 90.
  rect->width += 2 * dx;
  rect->height += 2 * dy;
}

int DotsPerInch(int resolutionIndex) {
  if (resolutionIndex < 0 || resolutionIndex >= static_cast<int>(std::size(kDotsPerInch)))
    return 0;
  return kDotsPerInch[resolutionIndex];
}

HRESULT ShrinkByPrinterMargin(CXDRect* rect, int resolutionIndex) {
  if (rect == nullptr)
    return E_POINTER;
  const int dpi = DotsPerInch(resolutionIndex);
  // Also keeps a zero dpi out of the division in DotsToXpsUnits.
  if (dpi == 0)
    return E_INVALIDARG;
  const double margin = DotsToXpsUnits(GetPrinterMarginDots(), dpi);
  InflateRect(rect, -margin, -margin);
  return S_OK;
}

bool IntersectRect(CXDRect* out, const CXDRect& a, const CXDRect& b) {
  if (out == nullptr)
    return false;
  // Worked out in locals first: out may be a or b.
  const double x = std::max(a.x, b.x);
  const double y = std::max(a.y, b.y);
  const double right = std::min(a.x + a.width, b.x + b.width);
  const double bottom = std::min(a.y + a.height, b.y + b.height);
  out->x = x;
  out->y = y;
  // Written even when the result is false: spans 0 to 10 and 15 to 20 give x 15, width -5.
  out->width = right - x;
  out->height = bottom - y;
  return !IsEmptyArea(out->width, out->height);
}

double DotsToXpsUnits(double dots, int dpi) {
  // The division is in doubles, so fractions survive: 50 dots at 600 dpi are 8 units.
  return dots / dpi * kXpsUnitsPerInch;
}

bool IsEmptyArea(double w, double h) {
  return w <= DBL_EPSILON || h <= DBL_EPSILON;
}
