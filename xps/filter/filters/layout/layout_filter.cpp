#include "xps/filter/filters/layout/layout_filter.h"

#include "xps/filter/filters/layout/layout_filter_creator.h"
#include "xps/filter/framework/com_object_creator.h"

HRESULT CreateLayoutFilter(REFIID riid, void** ppv) {
  return CreateComObject<CXDLayoutFilter>(riid, ppv);
}
