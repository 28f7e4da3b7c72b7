/*
 * Builds path text by appending to the caller's string, so several figures can share one text. A
 * rectangle is passed on as a four-point figure, and every coordinate pair goes through
 * AppendPoint.
 */
#include "xps/filter/filters/layout/geometry/path_data.h"

#include "xps/filter/framework/number_text.h"

namespace {

// "x,y" with six decimals each.
void AppendPoint(CXDWideString* data, const CXDPoint& p) {
  const CXDNumberText x(p.x);
  const CXDNumberText y(p.y);
  data->Append(x.GetText());
  data->Append(u",");
  data->Append(y.GetText());
}

}  // namespace

void AppendSegment(CXDWideString* data, const CXDPoint& a, const CXDPoint& b) {
  data->Append(u"M ");
  AppendPoint(data, a);
  data->Append(u" L ");
  AppendPoint(data, b);
  data->Append(u" ");
}

void AppendFigure(CXDWideString* data, const CXDPoint* points, int count) {
  for (int i = 0; i < count; ++i) {
    data->Append(i == 0 ? u"M " : u" L ");
    AppendPoint(data, points[i]);
  }
  data->Append(u" z");
}

void AppendRectFigure(CXDWideString* data, const CXDRect& r) {
  // x 1, y 2, width 3, height 4 gives (1,2), (4,2), (4,6), (1,6); the closing z draws the left
  // edge.
  const CXDPoint corners[] = {
      {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  AppendFigure(data, corners, 4);
}
