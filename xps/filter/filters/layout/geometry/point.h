// CXDPoint: a point on a page or a sheet, in XPS units (1/96 inch).
#pragma once

struct CXDPoint {
  double x = 0.0;
  double y = 0.0;
};
