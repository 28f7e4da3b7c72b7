// GUIDs, HRESULTs, VARIANTs, apartments, task memory, the clock and interlocked counts.
#include <gtest/gtest.h>

#include <thread>

#include "tests/support/counting_unknown.h"
#include "xps/platform/com/apartment.h"
#include "xps/platform/com/file_time.h"
#include "xps/platform/com/interlocked.h"
#include "xps/platform/com/task_memory.h"
#include "xps/platform/com/variant.h"

namespace {

TEST(GuidTest, ComparesAllSixteenBytes) {
  const GUID a = {0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 8}};
  GUID b = a;
  EXPECT_TRUE(IsEqualGUID(a, b));
  // Only the last byte differs, so a comparison that stopped early would still call the two equal.
  b.Data4[7] = 9;
  EXPECT_FALSE(IsEqualGUID(a, b));
  EXPECT_TRUE(a != b);
  EXPECT_EQ(sizeof(GUID), 16u);
  EXPECT_EQ(IidOf<IUnknown>(), IID_IUnknown);
}

// HRESULT_FROM_WIN32 puts the error number in the low 16 bits under 0x8007: ERROR_NOT_FOUND is
// 1168, or 0x490, and gives 0x80070490. ERROR_SUCCESS is the exception and stays 0, since
// 0x80070000 would read as a failure.
TEST(HresultTest, CodesAndWin32Errors) {
  struct {
    HRESULT hr;
    uint32_t bits;
  } const cases[] = {
      {E_OUTOFMEMORY, 0x8007000E},
      {E_INVALIDARG, 0x80070057},
      {HRESULT_FROM_WIN32(ERROR_NOT_FOUND), 0x80070490},
      {HRESULT_FROM_WIN32(ERROR_PRINT_CANCELLED), 0x8007003F},
      {HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER), 0x8007007A},
      {HRESULT_FROM_WIN32(ERROR_SUCCESS), 0},
      {CLASS_E_CLASSNOTAVAILABLE, 0x80040111},
  };
  for (const auto& c : cases)
    EXPECT_EQ(static_cast<uint32_t>(c.hr), c.bits);
  // Success is judged by the sign bit, so S_FALSE, which is 1, counts as success.
  EXPECT_TRUE(SUCCEEDED(S_FALSE));
  EXPECT_TRUE(FAILED(E_FAIL));
}

// The flag shows whether control got past the macro, which the returned code alone would not tell.
HRESULT PropagatesFailure(HRESULT first, bool* reachedEnd) {
  RETURN_IF_FAILED(first);
  *reachedEnd = true;
  return S_OK;
}

TEST(HresultTest, ReturnIfFailedStopsOnlyOnFailure) {
  bool reached = false;
  EXPECT_EQ(PropagatesFailure(E_ABORT, &reached), E_ABORT);
  EXPECT_FALSE(reached);
  // S_FALSE passes the macro and is then lost: the function goes on to its own S_OK.
  EXPECT_EQ(PropagatesFailure(S_FALSE, &reached), S_OK);
  EXPECT_TRUE(reached);
}

TEST(VariantTest, ClearReleasesAndFrees) {
  bool destroyed = false;
  auto* object = new CountingUnknown(&destroyed);
  VARIANT value;
  VariantInit(&value);
  EXPECT_EQ(value.vt, VT_EMPTY);
  value.vt = VT_UNKNOWN;
  // The variant takes over the reference the object was created with, without an AddRef, so
  // clearing it drops the last one and destroys the object.
  value.punkVal = object;
  EXPECT_EQ(VariantClear(&value), S_OK);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(value.vt, VT_EMPTY);
  value.vt = VT_BSTR;
  value.bstrVal = SysAllocString(u"freed");
  EXPECT_EQ(VariantClear(&value), S_OK);
  EXPECT_EQ(VariantClear(nullptr), E_INVALIDARG);
}

TEST(VariantTest, CopyIsDeep) {
  VARIANT source;
  VariantInit(&source);
  source.vt = VT_BSTR;
  source.bstrVal = SysAllocString(u"text");
  VARIANT copy;
  VariantInit(&copy);
  ASSERT_EQ(VariantCopy(&copy, &source), S_OK);
  // Two different pointers mean that each variant owns its own text, so both must be cleared.
  EXPECT_NE(copy.bstrVal, source.bstrVal);
  EXPECT_EQ(std::u16string(copy.bstrVal), u"text");
  VariantClear(&source);
  VariantClear(&copy);

  auto* object = new CountingUnknown();
  // VariantClear left the source empty, so its fields can be set directly without leaking an
  // earlier value.
  source.vt = VT_UNKNOWN;
  source.punkVal = object;
  ASSERT_EQ(VariantCopy(&copy, &source), S_OK);
  // One reference belongs to the source and one to the copy. An interface is shared by counting,
  // not duplicated as a string is.
  EXPECT_EQ(object->count(), 2);
  VariantClear(&copy);
  VariantClear(&source);
}

TEST(ApartmentTest, CountsPerThreadAndRefusesAChangedMode) {
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
  // S_OK and S_FALSE each add one to the count and the refused call adds nothing, so two
  // CoUninitialize calls balance this thread.
  EXPECT_EQ(CoInitializeCountForThread(), 2);
  // A new thread starts with its own count of 0 and may choose the other mode, while the first
  // thread is still in its apartment.
  std::thread other([] {
    EXPECT_EQ(CoInitializeCountForThread(), 0);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    CoUninitialize();
  });
  other.join();
  CoUninitialize();
  CoUninitialize();
  EXPECT_EQ(CoInitializeCountForThread(), 0);
  CoUninitialize();  // unbalanced: stays at 0
  EXPECT_EQ(CoInitializeCountForThread(), 0);
}

// Only the apartment kind counts: flags beside it neither change the apartment nor are
// taken for a change of it.
TEST(ApartmentTest, ComparesTheApartmentKindOnly) {
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE), S_FALSE);
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_SPEED_OVER_MEMORY), S_FALSE);
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED | COINIT_DISABLE_OLE1DDE),
            RPC_E_CHANGED_MODE);
  // Three calls, one for the S_OK and two for the S_FALSE results; the refused mode change needs
  // none.
  CoUninitialize();
  CoUninitialize();
  CoUninitialize();
  EXPECT_EQ(CoInitializeCountForThread(), 0);
  std::thread other([] {
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED | COINIT_DISABLE_OLE1DDE), S_OK);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_FALSE);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), RPC_E_CHANGED_MODE);
    CoUninitialize();
    CoUninitialize();
  });
  other.join();
}

TEST(ApartmentTest, InjectedFailure) {
  SetCoInitializeFailureForTesting(E_OUTOFMEMORY);
  // The injected code comes back as the result and the count stays at 0, so no CoUninitialize is
  // owed for this call.
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), E_OUTOFMEMORY);
  EXPECT_EQ(CoInitializeCountForThread(), 0);
  // S_OK switches the injection off; left on, it would disturb whatever initializes COM next.
  SetCoInitializeFailureForTesting(S_OK);
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
  CoUninitialize();
}

TEST(TaskMemoryTest, InjectedFailures) {
  // The next two allocations fail and the third works again, so the setting uses itself up.
  SetCoTaskMemAllocFailuresForTesting(2);
  EXPECT_EQ(CoTaskMemAlloc(8), nullptr);
  EXPECT_EQ(CoTaskMemAlloc(8), nullptr);
  void* block = CoTaskMemAlloc(8);
  EXPECT_NE(block, nullptr);
  CoTaskMemFree(block);
  CoTaskMemFree(nullptr);
}

TEST(FileTimeTest, CountsHundredsOfNanosecondsSince1601) {
  FILETIME now = {};
  ASSERT_EQ(CoFileTimeNow(&now), S_OK);
  // The time comes as two 32-bit halves; the high one must be widened before the shift, or its
  // bits would be lost.
  const ULONGLONG ticks = (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  // There are 10,000,000 ticks of 100 ns in a second, and 11,644,473,600 seconds between the start
  // of 1601 and that of 1970.
  const ULONGLONG unixSeconds = ticks / 10000000ull - 11644473600ull;
  // The two clocks are read at different moments, so a few seconds of difference are allowed.
  EXPECT_NEAR(static_cast<double>(unixSeconds), static_cast<double>(time(nullptr)), 5.0);
  EXPECT_EQ(CoFileTimeNow(nullptr), E_INVALIDARG);
}

TEST(InterlockedTest, CountsAcrossThreads) {
  volatile LONG count = 0;
  std::thread threads[4];
  for (auto& t : threads) {
    t = std::thread([&count] {
      for (int i = 0; i < 10000; ++i) {
        InterlockedIncrement(&count);
        InterlockedIncrement(&count);
        // Two increments and one decrement leave +1 a round: 4 threads of 10,000 rounds give
        // 40,000, and a lost update would show as another total.
        InterlockedDecrement(&count);
      }
    });
  }
  for (auto& t : threads)
    t.join();
  EXPECT_EQ(count, 40000);
  EXPECT_EQ(InterlockedExchange(&count, 5), 40000);
  // The new value comes before the one compared with: 9 is stored because the count is 5, and the
  // old 5 is returned.
  EXPECT_EQ(InterlockedCompareExchange(&count, 9, 5), 5);
  EXPECT_EQ(count, 9);
}

}  // namespace
