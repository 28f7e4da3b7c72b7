// Part content too large to keep in memory, held in regions of the process's one
// temporary file (SpillArena): nothing is left behind however the process ends, no other
// process can open it by a name, and the regions are given back when the content goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class SpillArena;

class SpillFile {
 public:
  // HostError when the temporary file cannot be made.
  SpillFile();
  ~SpillFile();
  SpillFile(const SpillFile&) = delete;
  SpillFile& operator=(const SpillFile&) = delete;

  // Adds bytes at the end; HostError when they cannot be written (a full disk).
  void Append(const uint8_t* data, size_t size);
  // Reads count bytes at offset, all within size(); HostError when the read fails.
  // Readers on several threads may read at once.
  void ReadAt(uint64_t offset, uint8_t* target, size_t count) const;
  uint64_t size() const { return size_; }

 private:
  // Bytes [start, start + length) of the content, at offset in the arena.
  struct Region {
    uint64_t start;
    uint64_t offset;
    uint64_t length;
  };

  SpillArena* arena_;
  std::vector<Region> regions_;
  uint64_t size_ = 0;
};
