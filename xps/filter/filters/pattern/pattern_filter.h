// CXDPatternFilter: the pattern filter object, which rewrites tiled image brushes for the
// print-quality pattern. Until its own hooks are written it runs the framework's part loop with no
// hook overridden: a pass-through filter. GDI+ runs for the object's lifetime.
#pragma once

#include "xps/filter/framework/gdiplus_lifetime.h"
#include "xps/filter/framework/xps_filter.h"

class CXDPatternFilter : public CXDXpsFilter {
 public:
  CXDPatternFilter() = default;

 protected:
  ~CXDPatternFilter() override = default;

 private:
  CXDGdiplusLifetime gdiplus_;
};
