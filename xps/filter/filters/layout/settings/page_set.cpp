/*
 * Keeps the numbers as disjoint inclusive runs in an ordered map, so the work depends on how many
 * runs there are and not on how wide they are. An insertion merges the runs it meets into one, and
 * an erasure takes runs out and puts back what is left of them.
 */
#include "xps/filter/filters/layout/settings/page_set.h"

#include <iterator>
#include <limits>

namespace {

constexpr uint32_t kLastNumber = std::numeric_limits<uint32_t>::max();

}  // namespace

bool CXDPageSet::Contains(uint32_t number) const {
  auto after = runs_.upper_bound(number);
  if (after == runs_.begin())
    return false;
  return std::prev(after)->second >= number;
}

uint64_t CXDPageSet::Count() const {
  uint64_t count = 0;
  // Widened before the subtraction: a run from 0 to kLastNumber holds 2^32 numbers, which would
  // wrap to 0 in 32 bits.
  for (const auto& [first, last] : runs_)
    count += uint64_t{last} - first + 1;
  return count;
}

void CXDPageSet::InsertRange(uint32_t first, uint32_t last) {
  if (first > last)
    return;
  // Take in every run that overlaps first..last or touches it on either side.
  auto at = runs_.upper_bound(first);
  if (at != runs_.begin()) {
    auto before = std::prev(at);
    // kLastNumber is tested first because adding 1 to it would wrap to 0. With 1-3 in the set,
    // inserting 4-6 starts from that run, since 3 + 1 >= 4, and leaves 1-6.
    if (before->second == kLastNumber || before->second + 1 >= first)
      at = before;
  }
  while (at != runs_.end() && (last == kLastNumber || at->first <= last + 1)) {
    if (at->first < first)
      first = at->first;
    if (at->second > last)
      last = at->second;
    at = runs_.erase(at);
  }
  runs_.emplace_hint(at, first, last);
}

void CXDPageSet::InsertAll(const CXDPageSet& other) {
  for (const auto& [first, last] : other.runs_)
    InsertRange(first, last);
}

void CXDPageSet::EraseRange(uint32_t first, uint32_t last) {
  if (first > last)
    return;
  auto at = runs_.upper_bound(first);
  if (at != runs_.begin() && std::prev(at)->second >= first)
    --at;
  while (at != runs_.end() && at->first <= last) {
    const uint32_t runFirst = at->first;
    const uint32_t runLast = at->second;
    at = runs_.erase(at);
    // Erasing 4-5 from 1-9 puts back 1-3 and 6-9. Neither first - 1 nor last + 1 can wrap, because
    // the run has a number beyond it.
    if (runFirst < first)
      runs_.emplace_hint(at, runFirst, first - 1);
    if (runLast > last)
      at = runs_.emplace_hint(at, last + 1, runLast);
  }
}

void CXDPageSet::EraseAll(const CXDPageSet& other) {
  for (const auto& [first, last] : other.runs_)
    EraseRange(first, last);
}
