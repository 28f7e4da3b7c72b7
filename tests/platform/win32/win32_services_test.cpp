// The process heap, the version query, the clock, impersonation and the spooler.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "xps/platform/win32/heap.h"
#include "xps/platform/win32/security.h"
#include "xps/platform/win32/spooler.h"
#include "xps/platform/win32/tick_count.h"
#include "xps/platform/win32/version.h"

namespace {

TEST(HeapTest, AllocatesAndInjectsFailures) {
  HANDLE heap = GetProcessHeap();
  ASSERT_NE(heap, nullptr);
  void* block = HeapAlloc(heap, 0, 16);
  ASSERT_NE(block, nullptr);
  block = HeapReAlloc(heap, 0, block, 64);
  ASSERT_NE(block, nullptr);
  // The failure comes after one more successful allocation.
  SetHeapFailuresForTesting(1, 1);
  void* first = HeapAlloc(heap, 0, 8);
  EXPECT_NE(first, nullptr);
  // A reallocation uses up an injected failure just as an allocation does: the first call is the
  // one skipped, this one fails, and the next succeeds. The old pointer stays owned by the test
  // and is freed below.
  EXPECT_EQ(HeapReAlloc(heap, 0, block, 128), nullptr);  // the old block stays valid
  void* after = HeapAlloc(heap, 0, 8);
  EXPECT_NE(after, nullptr);
  EXPECT_TRUE(HeapFree(heap, 0, first));
  EXPECT_TRUE(HeapFree(heap, 0, after));
  EXPECT_TRUE(HeapFree(heap, 0, block));
  EXPECT_EQ(HeapAlloc(nullptr, 0, 8), nullptr);
  // The failure counters are shared by the whole process, so they are cleared before other tests
  // allocate.
  SetHeapFailuresForTesting(0, 0);
}

// Threads that allocate at once share the injected failures: each allocation takes one
// decision, so exactly the asked number fail, after exactly the asked number of successes.
TEST(HeapTest, InjectedFailuresAreCountedOnceAcrossThreads) {
  constexpr int kThreads = 8;
  constexpr int kAllocationsPerThread = 20000;
  constexpr int kSkip = 40000;
  // The threads make 8 * 20000 = 160000 allocations, while the skipped and failing ones add up to
  // 80000. All failures are therefore used up before the threads end, whatever their order.
  constexpr int kFailures = 40000;
  HANDLE heap = GetProcessHeap();
  std::atomic<int> failed{0};
  std::atomic<bool> go{false};
  SetHeapFailuresForTesting(kSkip, kFailures);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      // Holds the threads until all are created, so that their allocations overlap and the
      // counting is put under contention.
      while (!go.load()) {
      }
      for (int i = 0; i < kAllocationsPerThread; ++i) {
        void* block = HeapAlloc(heap, 0, 8);
        if (block == nullptr)
          ++failed;
        HeapFree(heap, 0, block);
      }
    });
  }
  go.store(true);
  for (std::thread& thread : threads)
    thread.join();
  // Read after every join, when no thread can still add to the count.
  EXPECT_EQ(kFailures, failed.load());
  // Every injected failure is used up: the next allocation succeeds.
  void* block = HeapAlloc(heap, 0, 8);
  EXPECT_NE(nullptr, block);
  HeapFree(heap, 0, block);
  SetHeapFailuresForTesting(0, 0);
}

TEST(VersionTest, AnswersAsInjected) {
  // Zeroed, so the size field is 0 and the first call is refused. Once set, the size serves all
  // later calls on the same structure.
  OSVERSIONINFOW info = {};
  EXPECT_FALSE(GetVersionExW(&info)) << "the size field must be set";
  info.dwOSVersionInfoSize = sizeof(info);
  ASSERT_TRUE(GetVersionExW(&info));
  EXPECT_EQ(info.dwMajorVersion, 10u);
  EXPECT_EQ(info.szCSDVersion[0], 0);

  SetVersionForTesting(6, 1, u"Service Pack 1");
  ASSERT_TRUE(GetVersionExW(&info));
  EXPECT_EQ(info.dwMajorVersion, 6u);
  EXPECT_EQ(info.dwMinorVersion, 1u);
  EXPECT_EQ(std::u16string(info.szCSDVersion), u"Service Pack 1");
  SetVersionFailureForTesting(true);
  EXPECT_FALSE(GetVersionExW(&info));
  // Takes back both the injected version and the injected failure: the next call succeeds and
  // answers 10 again. Without it later tests would see the injected state.
  ResetVersionForTesting();
  ASSERT_TRUE(GetVersionExW(&info));
  EXPECT_EQ(info.dwMajorVersion, 10u);
  EXPECT_FALSE(GetVersionExW(nullptr));
}

TEST(TickCountTest, FixedClockForTests) {
  SetClockForTesting(true, 123456, 1700000000);
  EXPECT_EQ(GetTickCount(), 123456u);
  EXPECT_EQ(CurrentTimeSeconds(), 1700000000);
  // Returns to the real clock, which the comparisons below need and later tests would otherwise
  // lack.
  SetClockForTesting(false, 0, 0);
  const DWORD a = GetTickCount();
  const DWORD b = GetTickCount();
  EXPECT_LE(a, b);
  // The two clocks are read one after the other, so a second may pass between them; the margin
  // allows for it.
  EXPECT_NEAR(static_cast<double>(CurrentTimeSeconds()), static_cast<double>(time(nullptr)), 2.0);
}

TEST(SecurityTest, OnlyTokensOfTheHostImpersonate) {
  UserToken token;
  EXPECT_FALSE(ImpersonateLoggedOnUser(nullptr));
  // A non-null address that is no token: refusing null alone would not be enough.
  int foreign = 0;
  EXPECT_FALSE(ImpersonateLoggedOnUser(&foreign));
  EXPECT_FALSE(IsImpersonating());
  EXPECT_TRUE(ImpersonateLoggedOnUser(token.handle()));
  EXPECT_TRUE(IsImpersonating());
  EXPECT_TRUE(RevertToSelf());
  EXPECT_FALSE(IsImpersonating());
  // Reverting when nothing is impersonated also succeeds, so a caller may do it without checking
  // first.
  EXPECT_TRUE(RevertToSelf());
}

// Keeps the arguments of the last call and returns a settable answer, so a test can check both
// what SetJobW passes on and that the printer's own result comes back.
class RecordingPrinter : public SpoolerPrinter {
 public:
  BOOL SetJob(DWORD jobId, DWORD, BYTE*, DWORD command) override {
    lastJob = jobId;
    lastCommand = command;
    return answer;
  }
  DWORD lastJob = 0;
  DWORD lastCommand = 0;
  BOOL answer = TRUE;
};

TEST(SpoolerTest, SetJobReachesOnlyPrinters) {
  RecordingPrinter printer;
  EXPECT_TRUE(SetJobW(&printer, 42, 0, nullptr, JOB_CONTROL_DELETE));
  EXPECT_EQ(printer.lastJob, 42u);
  EXPECT_EQ(printer.lastCommand, static_cast<DWORD>(JOB_CONTROL_DELETE));
  printer.answer = FALSE;
  EXPECT_FALSE(SetJobW(&printer, 42, 0, nullptr, JOB_CONTROL_DELETE));
  EXPECT_FALSE(SetJobW(nullptr, 42, 0, nullptr, JOB_CONTROL_DELETE));
}

}  // namespace
