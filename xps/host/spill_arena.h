// One unlinked temporary file per temporary folder, shared by every spilled part of the
// process: a part takes regions of it and gives them back when it goes, the file system
// freeing their blocks (a punched hole). One file descriptor serves however many parts
// wait in temporary storage: a job of ten thousand pages read whole must not need one
// descriptor a page, which the usual limit of 1,024 open files would refuse.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

class SpillArena {
 public:
  // Regions are whole blocks of the file system, so that a region given back frees its
  // disk space.
  static constexpr uint64_t kRegionAlignment = 4096;

  // The arena in TMPDIR (or /tmp), made on first use; HostError when no file can be made
  // there. Arenas live as long as the process.
  static SpillArena& InTempFolder();

  SpillArena(const SpillArena&) = delete;
  SpillArena& operator=(const SpillArena&) = delete;

  // A region of at least bytes, rounded up to kRegionAlignment; its offset.
  uint64_t Reserve(uint64_t bytes);
  // Writes into, or reads from, a reserved region; HostError when that fails. A write
  // that fails (a full disk) says that no temporary file can be made in the folder, as
  // a file that cannot be created does. Any thread may read and write regions at once.
  void Write(uint64_t offset, const uint8_t* data, size_t size) const;
  void Read(uint64_t offset, uint8_t* target, size_t count) const;
  // Gives a region back: its disk space is freed where the file system can punch holes.
  void Release(uint64_t offset, uint64_t bytes) const;

  static uint64_t Rounded(uint64_t bytes) {
    return (bytes + kRegionAlignment - 1) / kRegionAlignment * kRegionAlignment;
  }

 private:
  explicit SpillArena(const std::string& folder);

  const std::string folder_;
  int fd_ = -1;
  std::atomic<uint64_t> end_{0};
};
