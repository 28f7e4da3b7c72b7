// The entry points of the xpsformcreate library, the only symbols it exports.
#include "xps/filter/filters/formc/formc_class_id.h"
#include "xps/filter/filters/formc/formc_filter_creator.h"
#include "xps/filter/framework/module_entry.h"

XPS_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, void* reserved) {
  return ModuleDllMain(instance, reason, reserved);
}

XPS_EXPORT HRESULT DllCanUnloadNow() {
  return ModuleDllCanUnloadNow();
}

XPS_EXPORT HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv) {
  return ModuleDllGetClassObject(rclsid, CLSID_FormCreateFilter, CreateFormCreateFilter, riid, ppv);
}
