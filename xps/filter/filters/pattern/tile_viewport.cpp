#include "xps/filter/filters/pattern/tile_viewport.h"

#include <cmath>

#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/number_text.h"
#include "xps/filter/framework/text_functions.h"
#include "xps/filter/framework/wide_string.h"
#include "xps/filter/framework/wide_to_double.h"

namespace {

bool IsPositiveFinite(double value) {
  return std::isfinite(value) && value > 0;
}

HRESULT Scale(const CXDTileViewport& viewport, BSTR* newViewport) {
  const CXDWideString text(viewport.GetText());
  // Tokenize skips empty fields and marks the end with position -1.
  CXDWideString fields[4];
  int position = 0;
  for (CXDWideString& field : fields) {
    field = text.Tokenize(u",", position);
    if (position < 0)
      return S_FALSE;
  }
  // Read as the C runtime reads numbers: leading blanks skipped, the longest valid
  // prefix, 0 when there is none.
  const double width = WideToDouble(fields[2].GetBuffer(), nullptr);
  const double height = WideToDouble(fields[3].GetBuffer(), nullptr);
  // A zero, negative or non-finite size is no tile to refine (XPS sizes are
  // non-negative); dividing by a negative divisor would also flip its signs.
  if (!IsPositiveFinite(width) || !IsPositiveFinite(height))
    return S_FALSE;
  const double smaller = width < height ? width : height;
  double divisor = kTileDivisor;
  if (smaller / kTileDivisor <= kSmallestTileSize) {
    divisor = smaller / kSmallestTileSize;
    // A tile already at or below the smallest size is left alone: a divisor below 1
    // would enlarge it.
    if (divisor <= 1.0)
      return S_FALSE;
  }
  const CXDNumberText newWidth(width / divisor);
  const CXDNumberText newHeight(height / divisor);
  CXDWideString scaled;
  scaled.Format(u"%s,%s,%s,%s", fields[0].GetBuffer(), fields[1].GetBuffer(), newWidth.GetText(),
                newHeight.GetText());
  *newViewport = AllocBstrOrThrow(scaled.GetBuffer());
  return S_OK;
}

}  // namespace

HRESULT ScaleTileViewport(const CXDTileViewport& viewport, BSTR* newViewport) {
  if (newViewport == nullptr)
    return E_POINTER;
  *newViewport = nullptr;
  try {
    return Scale(viewport, newViewport);
  } catch (...) {
    // Too few fields, a number that cannot be written, no memory: the viewport stays.
    return S_FALSE;
  }
}
