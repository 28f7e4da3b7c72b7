/*
 * Checks the names CXDPartNamer makes: ZO and the namer's own word, a code for the kind, seconds,
 * ticks, a counter and, if wanted, an extension. FixedClock pins both times so that names can be
 * predicted. The counters run on from test to test, so expected numbers are relative to a first
 * name made in the same test.
 */
#include "xps/filter/framework/part_namer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "xps/filter/framework/bstr.h"
#include "xps/platform/win32/tick_count.h"

namespace {

// Fixes the clock for the names made while it lives.
class FixedClock {
 public:
  // Ticks come first here but second in the name: FixedClock(5, 6) gives names containing _6_5_.
  FixedClock(DWORD ticks, time_t seconds) { SetClockForTesting(true, ticks, seconds); }
  ~FixedClock() { SetClockForTesting(false, 0, 0); }
};

std::u16string Name(const CXDPartNamer& namer, int kind) {
  CXDBstr name;
  EXPECT_EQ(namer.MakePartName(kind, name.Put()), S_OK);
  return name.Text();
}

// The counter number at the end of a name such as "ZOx_FP_1_2_7.xml".
int Counter(const std::u16string& name) {
  // In ZOx_FP_1_2_7.xml the point is at index 12 and the last underscore before it at 10, so the
  // digits are the characters from 11 up to 12. A name without a point is read to its end.
  const size_t end = name.find(u'.') == std::u16string::npos ? name.size() : name.find(u'.');
  const size_t start = name.rfind(u'_', end) + 1;
  return std::stoi(std::string(name.begin() + start, name.begin() + end));
}

// The counters are shared by the whole library; these tests see what other tests of the
// same program left, so they check names relative to the first one they make.
TEST(PartNamerTest, NamesEachKindWithItsCodeAndTheInjectedClock) {
  FixedClock clock(123456, 1700000000);
  const CXDPartNamer namer(u"Layout");
  // The codes stand in the order of kinds 0 to 4, because the loop uses the kind as the index.
  const char16_t* codes[] = {u"FD", u"FP", u"PT", u"RD", u"GP"};
  for (int kind = 0; kind < 5; ++kind) {
    const std::u16string name = Name(namer, kind);
    const std::u16string expected =
        std::u16string(u"ZOLayout_") + codes[kind] + u"_1700000000_123456_";
    EXPECT_EQ(name.substr(0, expected.size()), expected);
    EXPECT_EQ(name.substr(name.size() - 4), u".xml");
  }
}

TEST(PartNamerTest, CountsEachKindSeparately) {
  FixedClock clock(5, 6);
  const CXDPartNamer namer(u"Layout");
  // If the first page gets 12, the next two get 13 and 14 and the other namer's page gets 15, with
  // the ticket made in between taking no page number.
  const int firstPage = Counter(Name(namer, kPartKindFixedPage));
  const int firstTicket = Counter(Name(namer, kPartKindPrintTicket));
  EXPECT_EQ(Counter(Name(namer, kPartKindFixedPage)), firstPage + 1);
  EXPECT_EQ(Counter(Name(namer, kPartKindFixedPage)), firstPage + 2);
  EXPECT_EQ(Counter(Name(namer, kPartKindPrintTicket)), firstTicket + 1);
  // Another namer of the same library continues the same counters.
  const CXDPartNamer other(u"Pattern");
  const std::u16string next = Name(other, kPartKindFixedPage);
  const std::string number = std::to_string(firstPage + 3);
  EXPECT_EQ(next, u"ZOPattern_FP_6_5_" + std::u16string(number.begin(), number.end()) + u".xml");
}

TEST(PartNamerTest, ExtensionsAndNoExtension) {
  FixedClock clock(7, 8);
  const CXDPartNamer namer(u"Form");
  CXDBstr extension(u"png");
  CXDBstr name;
  ASSERT_EQ(namer.MakePartNameWithExtension(kPartKindFormResource, extension.Get(), name.Put()),
            S_OK);
  const std::u16string withExtension = name.Text();
  EXPECT_EQ(withExtension.substr(0, 14), u"ZOForm_GP_8_7_");
  EXPECT_EQ(withExtension.substr(withExtension.size() - 4), u".png");
  ASSERT_EQ(namer.MakePartNameWithoutExtension(kPartKindFormResource, name.Put()), S_OK);
  const std::u16string bare = name.Text();
  EXPECT_EQ(bare.find(u'.'), std::u16string::npos);
  // Names with and without an extension draw on the same counter for their kind.
  EXPECT_EQ(Counter(bare), Counter(withExtension) + 1);
}

TEST(PartNamerTest, RefusesBadArgumentsWithoutCounting) {
  FixedClock clock(1, 2);
  const CXDPartNamer namer(u"Layout");
  const int before = Counter(Name(namer, kPartKindResourceDictionary));
  // A made-up pointer value, compared but not dereferenced here, shows whether a refused call
  // wrote to its output.
  BSTR untouched = reinterpret_cast<BSTR>(0x1);
  EXPECT_EQ(namer.MakePartName(5, &untouched), E_INVALIDARG);
  EXPECT_EQ(namer.MakePartName(-1, &untouched), E_INVALIDARG);
  // With both arguments bad, the kind decides the result: E_INVALIDARG, not E_POINTER.
  EXPECT_EQ(namer.MakePartName(-1, nullptr), E_INVALIDARG);
  EXPECT_EQ(untouched, reinterpret_cast<BSTR>(0x1));
  EXPECT_EQ(namer.MakePartName(kPartKindResourceDictionary, nullptr), E_POINTER);
  CXDBstr empty(u"");
  EXPECT_EQ(namer.MakePartNameWithExtension(kPartKindResourceDictionary, empty.Get(), &untouched),
            E_INVALIDARG);
  EXPECT_EQ(namer.MakePartNameWithExtension(kPartKindResourceDictionary, nullptr, &untouched),
            E_INVALIDARG);
  EXPECT_EQ(namer.MakePartNameWithoutExtension(7, &untouched), E_INVALIDARG);
  EXPECT_EQ(Counter(Name(namer, kPartKindResourceDictionary)), before + 1);
}

// Filters of one process may name parts on several threads at once.
TEST(PartNamerTest, NamesStayUniqueAcrossThreads) {
  // With both times fixed, only the counter can keep the names apart.
  FixedClock clock(9, 9);
  const CXDPartNamer namer(u"Layout");
  constexpr int kThreads = 8;
  constexpr int kNamesEach = 500;
  std::vector<std::vector<std::u16string>> names(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // Each thread appends only to its own list and the outer vector is not resized meanwhile, so
    // no lock is needed. The index t is captured by value because the loop goes on changing it.
    threads.emplace_back([&, t] {
      for (int i = 0; i < kNamesEach; ++i) {
        CXDBstr name;
        // A failed call adds no name and so shows as a total below 4000.
        if (namer.MakePartName(kPartKindFixedPage, name.Put()) == S_OK)
          names[t].push_back(name.Text());
      }
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  std::set<std::u16string> unique;
  for (const auto& list : names)
    unique.insert(list.begin(), list.end());
  EXPECT_EQ(unique.size(), size_t{kThreads * kNamesEach});
}

}  // namespace
