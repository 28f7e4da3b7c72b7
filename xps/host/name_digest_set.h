// A set of part-name digests in one flat table, for the names a run has written or
// sent: sixteen bytes a slot and no node per name, as these sets grow with the page
// count. Each digest in the set carries a mark of one bit, off until Mark sets it.
#pragma once

#include <cstddef>
#include <vector>

#include "xps/host/name_digest.h"

class NameDigestSet {
 public:
  // True when the digest was not in the set before.
  bool Insert(const NameDigest& digest);
  bool Contains(const NameDigest& digest) const;
  size_t size() const { return size_; }
  // Sets the mark of a digest in the set; false when it is not in the set.
  bool Mark(const NameDigest& digest);
  bool IsMarked(const NameDigest& digest) const;

 private:
  // The slot that holds digest, or the empty slot where it would go.
  size_t SlotOf(const NameDigest& digest) const;
  void Grow();

  // Open addressing with linear probing; an all-zero slot is empty, so the
  // all-zero digest is held apart.
  std::vector<NameDigest> slots_;
  std::vector<bool> marks_;  // one per slot
  size_t size_ = 0;
  bool hasZero_ = false;
  bool zeroMarked_ = false;
};
