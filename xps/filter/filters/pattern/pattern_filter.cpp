#include "xps/filter/filters/pattern/pattern_filter.h"

#include "xps/filter/filters/pattern/pattern_filter_creator.h"
#include "xps/filter/framework/com_object_creator.h"

HRESULT CreatePatternFilter(REFIID riid, void** ppv) {
  return CreateComObject<CXDPatternFilter>(riid, ppv);
}
