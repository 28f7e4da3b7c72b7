/*
 * Keeps one module handle, set on process attach and read back through ModuleInstance, and answers
 * the COM entry points; a class request is compared with the library's own ID before the creator
 * runs.
 */
#include "xps/filter/framework/module_entry.h"

namespace {

HINSTANCE g_moduleInstance = nullptr;
// No operation takes the lock; it stays 0 for the life of the library.
volatile LONG g_moduleLockCount = 0;

}  // namespace

BOOL ModuleDllMain(HINSTANCE instance, DWORD reason, void*) {
  if (reason == DLL_PROCESS_ATTACH)
    g_moduleInstance = instance;
  // Thread notices and process detach leave the handle as it is.
  return TRUE;
}

HRESULT ModuleDllCanUnloadNow() {
  return g_moduleLockCount != 0 ? S_FALSE : S_OK;
}

HRESULT ModuleDllGetClassObject(REFCLSID requested,
                                REFCLSID own,
                                FilterCreator create,
                                REFIID riid,
                                void** ppv) {
  if (!IsEqualCLSID(requested, own))
    return CLASS_E_CLASSNOTAVAILABLE;
  return create(riid, ppv);
}

HINSTANCE ModuleInstance() {
  return g_moduleInstance;
}
