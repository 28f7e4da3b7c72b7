// One filter library, loaded as the system loader would: dlopen, then
// DllMain(DLL_PROCESS_ATTACH), then DllGetClassObject for each filter made.
// A library is never unloaded: DllCanUnloadNow cannot tell whether objects of it
// still live, and unloading code under a live object is a crash. The process
// ending unloads it.
#pragma once

#include <string>

#include "xps/host/com_ref.h"
#include "xps/platform/pipeline/pipeline_filter.h"

class FilterLibrary {
 public:
  // Loads the library; HostError naming the library and what failed.
  explicit FilterLibrary(const std::string& path);
  FilterLibrary(const FilterLibrary&) = delete;
  FilterLibrary& operator=(const FilterLibrary&) = delete;

  // A new filter object of class clsid; HostError with the library's answer.
  ComRef<IPrintPipelineFilter> CreateFilter(REFCLSID clsid) const;

 private:
  std::string path_;
  void* handle_ = nullptr;
  DllGetClassObjectFunction getClassObject_ = nullptr;
};
