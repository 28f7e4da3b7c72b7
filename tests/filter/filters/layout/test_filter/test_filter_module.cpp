// The entry points of the layout test filter library: the class ID chooses the filter.
#include "tests/filter/filters/layout/test_filter/test_filters.h"
#include "xps/filter/framework/module_entry.h"

XPS_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, void* reserved) {
  return ModuleDllMain(instance, reason, reserved);
}

XPS_EXPORT HRESULT DllCanUnloadNow() {
  return ModuleDllCanUnloadNow();
}

XPS_EXPORT HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv) {
  const HRESULT sheet = GetSheetFilter(rclsid, riid, ppv);
  if (sheet != CLASS_E_CLASSNOTAVAILABLE)
    return sheet;
  return GetSourcePageFilter(rclsid, riid, ppv);
}
