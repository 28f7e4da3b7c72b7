// CXDLayoutFilter: the layout filter object, which imposes the pages of a job on sheets.
// Until its own hooks are written it runs the framework's part loop with no hook
// overridden: a pass-through filter. GDI+ runs for the object's lifetime.
#pragma once

#include "xps/filter/base/xps_filter.h"
#include "xps/filter/framework/gdiplus_lifetime.h"

class CXDLayoutFilter : public CXDXpsFilter {
 public:
  CXDLayoutFilter() = default;

 protected:
  ~CXDLayoutFilter() override = default;

 private:
  CXDGdiplusLifetime gdiplus_;
};
