/*
 * Stores content as a list of arena regions, one for each non-empty Append, and reads across them
 * as if they were one run of bytes. The regions follow each other without gaps in the content,
 * wherever they lie in the arena.
 */
#include "xps/host/spill_file.h"

#include <algorithm>

#include "xps/host/spill_arena.h"

SpillFile::SpillFile() : arena_(&SpillArena::InTempFolder()) {}

SpillFile::~SpillFile() {
  for (const Region& region : regions_)
    arena_->Release(region.offset, region.length);
}

void SpillFile::Append(const uint8_t* data, size_t size) {
  if (size == 0)
    return;
  const uint64_t offset = arena_->Reserve(size);
  try {
    arena_->Write(offset, data, size);
  } catch (...) {
    arena_->Release(offset, size);
    throw;
  }
  // Recorded only after the write succeeded, so a failed Append leaves size and content as they
  // were. The old size is the new region's start.
  regions_.push_back({size_, offset, size});
  size_ += size;
}

void SpillFile::ReadAt(uint64_t offset, uint8_t* target, size_t count) const {
  // From the last region that starts at or before offset, on through the ones after it.
  const auto after = std::upper_bound(regions_.begin(), regions_.end(), offset,
                                      [](uint64_t at, const Region& r) { return at < r.start; });
  // With regions starting at 0 and 5000, reading 20 bytes at 4990 starts in region 0, takes 10
  // there and 10 from region 1. With no regions the index wraps to the largest value and the loop
  // does not run.
  for (size_t i = static_cast<size_t>(after - regions_.begin()) - 1;
       count > 0 && i < regions_.size(); ++i) {
    const Region& region = regions_[i];
    const uint64_t within = offset - region.start;
    const size_t take = static_cast<size_t>(std::min<uint64_t>(count, region.length - within));
    arena_->Read(region.offset + within, target, take);
    offset += take;
    target += take;
    count -= take;
  }
}
