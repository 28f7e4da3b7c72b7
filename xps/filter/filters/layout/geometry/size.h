// CXDSize: the width and height of a page or a sheet, in XPS units (1/96 inch).
#pragma once

struct CXDSize {
  double width = 0.0;
  double height = 0.0;
};
