// CXDFormCreateFilter: the form-create filter object, which turns a job's first page into an
// overlay form file. Until its own hooks are written it runs the framework's part loop with no hook
// overridden: a pass-through filter. GDI+ runs for the object's lifetime.
#pragma once

#include "xps/filter/base/xps_filter.h"
#include "xps/filter/framework/gdiplus_lifetime.h"

class CXDFormCreateFilter : public CXDXpsFilter {
 public:
  CXDFormCreateFilter() = default;

 protected:
  ~CXDFormCreateFilter() override = default;

 private:
  CXDGdiplusLifetime gdiplus_;
};
