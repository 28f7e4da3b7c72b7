// CXDPageSet: an ordered set of page or sheet numbers (chapter starts, one-sided and
// two-sided sheets), held as runs of consecutive numbers. A page list of a ticket can name
// a range as wide as the number type ("1-4000000000"); the set then holds one run, not
// billions of numbers.
#pragma once

#include <cstdint>
#include <map>

class CXDPageSet {
 public:
  // Runs by their first number: first -> last, inclusive. Runs never overlap or touch.
  using Runs = std::map<uint32_t, uint32_t>;

  bool IsEmpty() const { return runs_.empty(); }
  bool Contains(uint32_t number) const;
  // Numbers in the set (up to 2^32, so 64 bits).
  uint64_t Count() const;
  const Runs& GetRuns() const { return runs_; }

  void Clear() { runs_.clear(); }
  void Insert(uint32_t number) { InsertRange(number, number); }
  // Adds first..last inclusive; nothing when first > last.
  void InsertRange(uint32_t first, uint32_t last);
  void InsertAll(const CXDPageSet& other);
  // Removes first..last inclusive; nothing when first > last.
  void EraseRange(uint32_t first, uint32_t last);
  void EraseAll(const CXDPageSet& other);

  bool operator==(const CXDPageSet& other) const { return runs_ == other.runs_; }

 private:
  Runs runs_;
};
