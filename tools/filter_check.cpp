// filter_check [LIBRARY_DIR]: loads each filter library as the pipeline would (dlopen,
// DllMain on process attach), creates its filter by class ID through DllGetClassObject
// and releases it again. Exit 0 when every library did, 1 otherwise.
#include <dlfcn.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include "xps/filter/filters/formc/formc_class_id.h"
#include "xps/filter/filters/layout/layout_class_id.h"
#include "xps/filter/filters/pattern/pattern_class_id.h"
#include "xps/platform/pipeline/pipeline_filter.h"

namespace {

// Pairs a library's file name, relative to the checked folder, with the class ID of the filter it
// must create.
struct FilterLibrary {
  const char* file;
  const CLSID* clsid;
};

const FilterLibrary kLibraries[] = {
    {"xpslayout.so", &CLSID_LayoutFilter},
    {"xpsformcreate.so", &CLSID_FormCreateFilter},
    {"xpspattern.so", &CLSID_PatternFilter},
};

std::string ClsidText(const CLSID& id) {
  // The text takes 38 characters (32 hex digits, 4 hyphens, 2 braces) and a terminating zero, 39
  // of the 40 bytes.
  char text[40];
  std::snprintf(text, sizeof(text), "{%08" PRIX32 "-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                id.Data1, id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3],
                id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
  return text;
}

// Runs one library through its whole life and reports the outcome; each way out after a successful
// dlopen closes the handle again.
bool Check(const std::string& folder, const FilterLibrary& library) {
  const std::string path = folder + "/" + library.file;
  // RTLD_NOW resolves all undefined functions at once, so a missing one is reported here and not
  // at a later call. RTLD_LOCAL keeps a library's symbols from serving the libraries loaded after
  // it.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    std::fprintf(stderr, "%s: cannot load: %s\n", library.file, dlerror());
    return false;
  }
  auto dllMain = reinterpret_cast<DllMainFunction>(dlsym(handle, "DllMain"));
  auto getClassObject =
      reinterpret_cast<DllGetClassObjectFunction>(dlsym(handle, "DllGetClassObject"));
  if (dllMain == nullptr || getClassObject == nullptr) {
    std::fprintf(stderr, "%s: the COM entry points are missing\n", library.file);
    dlclose(handle);
    return false;
  }
  dllMain(handle, DLL_PROCESS_ATTACH, nullptr);
  IPrintPipelineFilter* filter = nullptr;
  const HRESULT hr =
      getClassObject(*library.clsid, IID_IPrintPipelineFilter, reinterpret_cast<void**>(&filter));
  // A success code with a null filter counts as a failure.
  const bool ok = SUCCEEDED(hr) && filter != nullptr;
  if (ok) {
    // The filter's code lives in the library, so it must be released before dlclose.
    filter->Release();
    std::printf("%s: filter %s created\n", library.file, ClsidText(*library.clsid).c_str());
  } else {
    std::fprintf(stderr, "%s: creating filter %s failed with 0x%08" PRIX32 "\n", library.file,
                 ClsidText(*library.clsid).c_str(), static_cast<uint32_t>(hr));
  }
  // Every object of the library has been released, so it may be unloaded.
  dllMain(handle, DLL_PROCESS_DETACH, nullptr);
  dlclose(handle);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  // Too many arguments exit with 2, apart from the 1 of a failed check.
  if (argc > 2) {
    std::fprintf(stderr, "usage: filter_check [LIBRARY_DIR]\n");
    return 2;
  }
  const std::string folder = argc == 2 ? argv[1] : XPS_LIBRARY_DIR;
  bool ok = true;
  // Check stands to the left of the && so that it runs for each library even after an earlier one
  // failed.
  for (const FilterLibrary& library : kLibraries)
    ok = Check(folder, library) && ok;
  return ok ? 0 : 1;
}
