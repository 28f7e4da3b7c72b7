// The three filter libraries loaded into one process, as the pipeline host loads them:
// each answers only its own class ID.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "xps/filter/filters/formc/formc_class_id.h"
#include "xps/filter/filters/layout/layout_class_id.h"
#include "xps/filter/filters/pattern/pattern_class_id.h"
#include "xps/platform/pipeline/pipeline_filter.h"

namespace {

struct Library {
  const char* file;
  const CLSID* clsid;
};

// The order matters: entries_[i] holds the entry points of kLibraries[i]. The loops, the array
// size and the list of asked class IDs are written for three rows, so a fourth library needs a
// change in each of them.
const Library kLibraries[] = {
    {"xpslayout.so", &CLSID_LayoutFilter},
    {"xpsformcreate.so", &CLSID_FormCreateFilter},
    {"xpspattern.so", &CLSID_PatternFilter},
};

constexpr CLSID kUnknownClass = {0xE2C01CF3,
                                 0xB47E,
                                 0x4186,
                                 {0x9D, 0x98, 0x9C, 0x93, 0xFD, 0x3E, 0x10, 0xB2}};

// A null handle marks a library that was not loaded, and TearDownTestSuite skips it.
struct EntryPoints {
  void* handle = nullptr;
  DllMainFunction dllMain = nullptr;
  DllCanUnloadNowFunction canUnloadNow = nullptr;
  DllGetClassObjectFunction getClassObject = nullptr;
};

class LibraryEntryTest : public ::testing::Test {
 protected:
  // All three stay loaded together for the whole test program.
  static void SetUpTestSuite() {
    for (int i = 0; i < 3; ++i) {
      const std::string path = std::string(XPS_BINARY_DIR) + "/lib/" + kLibraries[i].file;
      EntryPoints& e = entries_[i];
      // RTLD_LOCAL keeps the symbols of one library from serving the others, which matters because
      // all three export the same entry point names. RTLD_NOW makes an unresolved symbol fail here
      // and not in the middle of a test.
      e.handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
      ASSERT_NE(e.handle, nullptr) << dlerror();
      e.dllMain = reinterpret_cast<DllMainFunction>(dlsym(e.handle, "DllMain"));
      e.canUnloadNow =
          reinterpret_cast<DllCanUnloadNowFunction>(dlsym(e.handle, "DllCanUnloadNow"));
      e.getClassObject =
          reinterpret_cast<DllGetClassObjectFunction>(dlsym(e.handle, "DllGetClassObject"));
      ASSERT_NE(e.dllMain, nullptr);
      ASSERT_NE(e.canUnloadNow, nullptr);
      ASSERT_NE(e.getClassObject, nullptr);
      // dlopen does not call DllMain as the Windows loader would, so the test does it by hand,
      // before any other entry point is used.
      ASSERT_TRUE(e.dllMain(e.handle, DLL_PROCESS_ATTACH, nullptr));
    }
  }
  static void TearDownTestSuite() {
    for (EntryPoints& e : entries_) {
      if (e.handle == nullptr)
        continue;
      // The detach call has to come before dlclose, since the library's code may be unmapped
      // afterwards. Resetting the entry then leaves no pointer into it.
      e.dllMain(e.handle, DLL_PROCESS_DETACH, nullptr);
      dlclose(e.handle);
      e = EntryPoints{};
    }
  }

  static EntryPoints entries_[3];
};
EntryPoints LibraryEntryTest::entries_[3];

TEST_F(LibraryEntryTest, EachLibraryAnswersOnlyItsOwnClassId) {
  for (int lib = 0; lib < 3; ++lib) {
    const CLSID* asked[] = {kLibraries[0].clsid, kLibraries[1].clsid, kLibraries[2].clsid,
                            &kUnknownClass, &GUID_NULL};
    for (const CLSID* clsid : asked) {
      // The variable holds its own address, a value that is neither null nor an object of the
      // library. Any write to the out-pointer therefore shows, even one that stores null.
      void* sentinel = &sentinel;
      void* out = sentinel;
      const HRESULT hr = entries_[lib].getClassObject(*clsid, IID_IPrintPipelineFilter, &out);
      // Compares addresses, not class IDs. That works because asked is filled with the same
      // pointers that kLibraries holds.
      if (clsid == kLibraries[lib].clsid) {
        ASSERT_EQ(hr, S_OK) << kLibraries[lib].file;
        auto* filter = static_cast<IPrintPipelineFilter*>(out);
        // The creator dropped its own reference: the caller holds the only one.
        EXPECT_EQ(filter->AddRef(), 2u);
        EXPECT_EQ(filter->Release(), 1u);
        EXPECT_EQ(filter->Release(), 0u);
      } else {
        EXPECT_EQ(hr, CLASS_E_CLASSNOTAVAILABLE) << kLibraries[lib].file;
        EXPECT_EQ(out, sentinel) << "the out-pointer must stay untouched";
      }
    }
  }
}

TEST_F(LibraryEntryTest, ErrorsOfTheOwnClassId) {
  for (int lib = 0; lib < 3; ++lib) {
    const EntryPoints& e = entries_[lib];
    EXPECT_EQ(e.getClassObject(*kLibraries[lib].clsid, IID_IUnknown, nullptr), E_POINTER);
    // No class factory is handed out; the object made for the call is destroyed again
    // (the sanitizer build reports it otherwise as a leak).
    void* out = &out;
    // For its own class ID a library sets the out-pointer to null on failure, whereas for a
    // foreign one it leaves the pointer untouched, as the test above checks.
    EXPECT_EQ(e.getClassObject(*kLibraries[lib].clsid, IID_IClassFactory, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    // S_OK means that the library counts no living object, so the two failed calls left nothing
    // behind.
    EXPECT_EQ(e.canUnloadNow(), S_OK);
  }
}

TEST_F(LibraryEntryTest, TheFilterObjectAnswersIUnknownAndIPrintPipelineFilter) {
  for (int lib = 0; lib < 3; ++lib) {
    IUnknown* unknown = nullptr;
    ASSERT_EQ(entries_[lib].getClassObject(*kLibraries[lib].clsid, IID_IUnknown,
                                           reinterpret_cast<void**>(&unknown)),
              S_OK);
    IPrintPipelineFilter* filter = nullptr;
    // This takes a second reference. The counts of 1 and then 0 at the end show that both
    // interface pointers belong to one object with one count.
    ASSERT_EQ(unknown->QueryInterface(IID_IPrintPipelineFilter, reinterpret_cast<void**>(&filter)),
              S_OK);
    void* other = &other;
    EXPECT_EQ(unknown->QueryInterface(IID_IClassFactory, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    // The filter object refuses missing pipeline interfaces.
    EXPECT_EQ(filter->InitializeFilter(nullptr, nullptr, nullptr), E_POINTER);
    EXPECT_EQ(filter->Release(), 1u);
    EXPECT_EQ(unknown->Release(), 0u);
  }
}

}  // namespace
