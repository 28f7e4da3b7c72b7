// Module entry, GDI+ lifetime, the version test and the build constants.
#include <gtest/gtest.h>

#include "xps/filter/framework/build_constants.h"
#include "xps/filter/framework/check_os_version.h"
#include "xps/filter/framework/gdiplus_lifetime.h"
#include "xps/filter/framework/module_entry.h"
#include "xps/platform/win32/version.h"

namespace {

constexpr CLSID kOwn = {0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}};
constexpr CLSID kOther = {0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 9}};

int g_creatorCalls = 0;
HRESULT CountingCreator(REFIID, void** ppv) {
  ++g_creatorCalls;
  if (ppv == nullptr)
    return E_POINTER;
  *ppv = nullptr;
  return E_NOINTERFACE;
}

TEST(ModuleEntryTest, DllMainKeepsTheHandleOnProcessAttach) {
  int marker = 0;
  EXPECT_TRUE(ModuleDllMain(&marker, DLL_THREAD_ATTACH, nullptr));
  EXPECT_EQ(ModuleInstance(), nullptr);
  EXPECT_TRUE(ModuleDllMain(&marker, DLL_PROCESS_ATTACH, nullptr));
  EXPECT_EQ(ModuleInstance(), &marker);
  EXPECT_TRUE(ModuleDllMain(nullptr, DLL_PROCESS_DETACH, nullptr));
  EXPECT_EQ(ModuleInstance(), &marker);
}

TEST(ModuleEntryTest, OnlyTheOwnClassIdReachesTheCreator) {
  g_creatorCalls = 0;
  void* sentinel = &sentinel;
  void* out = sentinel;
  EXPECT_EQ(ModuleDllGetClassObject(kOther, kOwn, CountingCreator, IID_IUnknown, &out),
            CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(out, sentinel);
  EXPECT_EQ(g_creatorCalls, 0);
  EXPECT_EQ(ModuleDllGetClassObject(kOwn, kOwn, CountingCreator, IID_IUnknown, &out),
            E_NOINTERFACE);
  EXPECT_EQ(g_creatorCalls, 1);
  EXPECT_EQ(ModuleDllCanUnloadNow(), S_OK);
}

TEST(GdiplusLifetimeTest, StartsWithItsOwnerAndShutsDownWithIt) {
  const int before = GdiplusOpenStartupsForTesting();
  {
    CXDGdiplusLifetime lifetime;
    EXPECT_EQ(lifetime.GetStatus(), Gdiplus::Ok);
    EXPECT_NE(lifetime.GetToken(), 0u);
    EXPECT_EQ(GdiplusOpenStartupsForTesting(), before + 1);
  }
  EXPECT_EQ(GdiplusOpenStartupsForTesting(), before);
}

TEST(GdiplusLifetimeTest, AFailedStartUpThrowsNothingAndKeepsTheStatus) {
  SetGdiplusStartupFailureForTesting(Gdiplus::OutOfMemory);
  {
    CXDGdiplusLifetime lifetime;
    EXPECT_EQ(lifetime.GetStatus(), Gdiplus::OutOfMemory);
    EXPECT_EQ(lifetime.GetToken(), 0u);
  }
  SetGdiplusStartupFailureForTesting(Gdiplus::Ok);
}

TEST(CheckOsVersionTest, Table) {
  struct {
    DWORD major;
    const char16_t* servicePack;
    bool fail;
    BOOL expected;
  } const cases[] = {
      {5, u"", false, FALSE}, {6, u"Service Pack 1", false, FALSE},
      {6, u"", false, TRUE},  {10, u"", false, TRUE},
      {10, u"", true, FALSE},
  };
  for (const auto& c : cases) {
    SetVersionForTesting(c.major, 0, c.servicePack);
    SetVersionFailureForTesting(c.fail);
    EXPECT_EQ(CheckOsVersion(), c.expected) << c.major;
  }
  ResetVersionForTesting();
  EXPECT_TRUE(CheckOsVersion());
}

TEST(BuildConstantsTest, ValuesOfThisBuild) {
  EXPECT_TRUE(IsModelGroupA());
  EXPECT_FALSE(IsModelGroupB());
  EXPECT_FALSE(IsModelGroupBOnly());
  EXPECT_FALSE(IsModelGroupNone());
  EXPECT_EQ(GetPrinterMarginDots(), 2);
  EXPECT_EQ(GetLayoutVariant(), 0);
}

}  // namespace
