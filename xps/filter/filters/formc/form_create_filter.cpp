#include "xps/filter/filters/formc/form_create_filter.h"

#include "xps/filter/filters/formc/formc_filter_creator.h"
#include "xps/filter/framework/com_object_creator.h"

HRESULT CreateFormCreateFilter(REFIID riid, void** ppv) {
  return CreateComObject<CXDFormCreateFilter>(riid, ppv);
}
