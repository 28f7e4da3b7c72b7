/*
 * Keeps digests in a power-of-two table that Insert enlarges, with a parallel vector of marks.
 * Every lookup of a nonzero digest goes through SlotOf, which needs a table that is not empty, so
 * callers test for that or grow it first. The zero digest lives in two flags instead.
 */
#include "xps/host/name_digest_set.h"

namespace {

// Slots of the first table; a power of two, as every table is.
constexpr size_t kFirstCapacity = 64;

bool IsZero(const NameDigest& digest) {
  return digest.high == 0 && digest.low == 0;
}

}  // namespace

size_t NameDigestSet::SlotOf(const NameDigest& digest) const {
  const size_t mask = slots_.size() - 1;
  // The digest is already a hash: its low word spreads the slots.
  size_t slot = static_cast<size_t>(digest.low) & mask;
  // Grow keeps some slots empty, so this loop ends even for an absent digest.
  while (!IsZero(slots_[slot]) && !(slots_[slot] == digest))
    slot = (slot + 1) & mask;
  return slot;
}

bool NameDigestSet::Contains(const NameDigest& digest) const {
  if (IsZero(digest))
    return hasZero_;
  if (slots_.empty())
    return false;
  return slots_[SlotOf(digest)] == digest;
}

bool NameDigestSet::Insert(const NameDigest& digest) {
  // The zero digest takes no slot but counts in size_. With 64 slots, 48 entries fit (48 * 4 =
  // 192); the 49th doubles the table.
  if (IsZero(digest)) {
    if (hasZero_)
      return false;
    hasZero_ = true;
    ++size_;
    return true;
  }
  // At most three quarters full, so that a probe stays short.
  if (slots_.empty() || (size_ + 1) * 4 > slots_.size() * 3)
    Grow();
  const size_t slot = SlotOf(digest);
  if (slots_[slot] == digest)
    return false;
  slots_[slot] = digest;
  ++size_;
  return true;
}

bool NameDigestSet::Mark(const NameDigest& digest) {
  if (IsZero(digest)) {
    zeroMarked_ = zeroMarked_ || hasZero_;
    return hasZero_;
  }
  if (slots_.empty())
    return false;
  const size_t slot = SlotOf(digest);
  if (!(slots_[slot] == digest))
    return false;
  marks_[slot] = true;
  return true;
}

bool NameDigestSet::IsMarked(const NameDigest& digest) const {
  if (IsZero(digest))
    return zeroMarked_;
  if (slots_.empty())
    return false;
  const size_t slot = SlotOf(digest);
  return slots_[slot] == digest && marks_[slot];
}

void NameDigestSet::Grow() {
  const size_t capacity = slots_.empty() ? kFirstCapacity : slots_.size() * 2;
  std::vector<NameDigest> oldSlots(capacity);
  std::vector<bool> oldMarks(capacity);
  oldSlots.swap(slots_);
  oldMarks.swap(marks_);
  for (size_t i = 0; i < oldSlots.size(); ++i) {
    if (IsZero(oldSlots[i]))
      continue;
    // Slots depend on the mask, so each digest is placed anew and its mark moves with it.
    const size_t slot = SlotOf(oldSlots[i]);
    slots_[slot] = oldSlots[i];
    marks_[slot] = oldMarks[i];
  }
}
