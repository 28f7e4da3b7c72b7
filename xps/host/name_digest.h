// A 128-bit digest of a part-name key. Sets of the names a run has written grow
// with the page count; keeping a digest instead of the name keeps them at 16 bytes
// a name. Two different names share a digest with a chance of about n^2 / 2^129
// for n names: nil for any job.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct NameDigest {
  uint64_t high = 0;
  uint64_t low = 0;

  // The digest of a part name, as part names compare.
  static NameDigest Of(const std::string& name);
  // The digest of a name already in its compared form (part_name::Key).
  static NameDigest OfKey(const std::string& key);

  bool operator==(const NameDigest& other) const { return high == other.high && low == other.low; }
  bool operator<(const NameDigest& other) const {
    return high != other.high ? high < other.high : low < other.low;
  }
};
