// The Path data text of the sheets' lines, frames and clips, with every number written
// with six decimals: a segment "M xa,ya L xb,yb " and a closed figure "M x0,y0 L x1,y1 ...
// z". Both append to a text and throw CXDException (E_INVALIDARG for a number that is
// not finite, E_OUTOFMEMORY).
#pragma once

#include "xps/filter/filters/layout/geometry/point.h"
#include "xps/filter/filters/layout/geometry/rect.h"
#include "xps/filter/framework/wide_string.h"

// "M xa,ya L xb,yb " (with its trailing blank, so that segments follow one another).
void AppendSegment(CXDWideString* data, const CXDPoint& a, const CXDPoint& b);
// "M p0 L p1 ... L pn z" over count points (at least one).
void AppendFigure(CXDWideString* data, const CXDPoint* points, int count);
// The figure of the rectangle's corners from the top left, clockwise.
void AppendRectFigure(CXDWideString* data, const CXDRect& r);
