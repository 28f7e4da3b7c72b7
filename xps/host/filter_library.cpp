/*
 * Brings a filter library into the process and makes filter objects from it. The constructor
 * checks the path, loads the file, looks up the three entry points and runs DllMain, and throws at
 * the first step that fails. An object that exists therefore has a usable getClassObject_, which
 * CreateFilter calls without a check.
 */
#include "xps/host/filter_library.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "xps/host/host_error.h"
#include "xps/host/system_message.h"
#include "xps/host/text.h"

namespace {

template <class Function>
Function Entry(void* handle, const char* name) {
  return reinterpret_cast<Function>(dlsym(handle, name));
}

}  // namespace

FilterLibrary::FilterLibrary(const std::string& path) : path_(path) {
  // What the loader would say of a file that is missing or no file at all is
  // said plainly; what it says of a file it cannot load follows.
  struct stat found;
  if (stat(path.c_str(), &found) != 0) {
    throw HostError("cannot load the filter library " + path + ": " + std::strerror(errno),
                    HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
  }
  // stat follows symbolic links, so a link to a regular file passes while a directory is refused.
  if (!S_ISREG(found.st_mode)) {
    throw HostError("cannot load the filter library " + path + ": it is not a file",
                    HRESULT_FROM_WIN32(ERROR_BAD_EXE_FORMAT));
  }
  dlerror();
  // RTLD_NOW makes an unresolved function fail here, not at its first call in a running filter.
  // RTLD_LOCAL keeps one library's symbols from resolving those of libraries loaded later.
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* why = dlerror();
    throw HostError("cannot load the filter library " + path +
                        ": it is not a loadable shared object (" + (why ? why : "unknown error") +
                        ")",
                    HRESULT_FROM_WIN32(ERROR_BAD_EXE_FORMAT));
  }
  // All three exports are checked before DllMain is called, so a library that lacks one is never
  // attached.
  const auto dllMain = Entry<DllMainFunction>(handle_, "DllMain");
  getClassObject_ = Entry<DllGetClassObjectFunction>(handle_, "DllGetClassObject");
  if (dllMain == nullptr || getClassObject_ == nullptr ||
      Entry<DllCanUnloadNowFunction>(handle_, "DllCanUnloadNow") == nullptr) {
    throw HostError(path +
                        " is not a filter library: it does not export DllMain, "
                        "DllGetClassObject and DllCanUnloadNow",
                    E_NOINTERFACE);
  }
  if (!dllMain(handle_, DLL_PROCESS_ATTACH, nullptr)) {
    throw HostError(path + ": DllMain refused DLL_PROCESS_ATTACH", E_FAIL);
  }
}

ComRef<IPrintPipelineFilter> FilterLibrary::CreateFilter(REFCLSID clsid) const {
  ComRef<IPrintPipelineFilter> filter;
  const HRESULT created = getClassObject_(clsid, IID_IPrintPipelineFilter, filter.ReceiveVoid());
  if (FAILED(created) || !filter) {
    // A success code with no object would make an error that reads as success, so S_OK with a null
    // filter becomes E_NOINTERFACE.
    const HRESULT code = FAILED(created) ? created : E_NOINTERFACE;
    throw HostError(path_ + ": DllGetClassObject gave no filter of the class asked for (HRESULT " +
                        system_message::Describe(code) + ")",
                    code);
  }
  return filter;
}
