// An unlinked temporary file that holds part content too large to keep in memory. It is
// made in TMPDIR (or /tmp) with no name at all (O_TMPFILE) or loses its random name at
// once (mkstemp, then unlink): nothing is left behind, however the process ends, and no
// other process can open it by a name.
#pragma once

#include <cstddef>
#include <cstdint>

class SpillFile {
 public:
  // HostError when no such file can be made.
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
  int fd_ = -1;
  uint64_t size_ = 0;
};
