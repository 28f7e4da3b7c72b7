// The ZIP items of an input package, read through minizip. One archive handle
// serves every thread, so each read holds the archive's lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <minizip/unzip.h>

class ZipArchive {
 public:
  struct Item {
    std::string name;  // as stored, without a leading "/"
    uint64_t size = 0;
    unz64_file_pos position = {};
  };

  // Opens the archive and reads its directory; HostError when it is no ZIP archive,
  // is damaged, or has more items than the host takes.
  explicit ZipArchive(const std::string& path);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  const std::vector<Item>& items() const { return items_; }

  // Appends the decompressed bytes of one item to out. HostError when the item is
  // damaged, encrypted, uses an unknown method, or out would exceed limit bytes.
  void Read(size_t index, uint64_t limit, std::vector<uint8_t>& out);

 private:
  void ReadDirectory();

  unzFile file_ = nullptr;
  std::vector<Item> items_;
  std::mutex lock_;
  std::atomic<uint64_t> decompressed_{0};
};
