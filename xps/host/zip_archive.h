// The ZIP items of an input package, read through minizip. One archive handle
// serves every thread, so each read holds the archive's lock. Only the place of
// each item's directory entry is kept: names are handed out once, by ForEachItem.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <minizip/unzip.h>

class ZipArchive {
 public:
  // Opens the archive and reads its directory; HostError when it is no ZIP archive,
  // is damaged, or has more items than the host takes.
  explicit ZipArchive(const std::string& path);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  size_t size() const { return directory_.size(); }

  // Tells onItem the index and stored name (without a leading "/") of each item,
  // in directory order. onItem may throw, which ends the walk.
  void ForEachItem(const std::function<void(size_t item, const std::string& name)>& onItem);

  // Hands the decompressed bytes of one item to append, a block at a time, after
  // telling expect (when given) the size the item's directory entry claims, which the
  // item may not hold to. HostError when the item is damaged, encrypted, uses an unknown
  // method, or would take the bytes handed on past limit, counting `before` bytes that
  // were handed on already (by earlier pieces of the part). What append throws ends the
  // read.
  using Append = std::function<void(const uint8_t* data, size_t size)>;
  void Read(size_t item,
            uint64_t limit,
            uint64_t before,
            const std::function<void(uint64_t claimed)>& expect,
            const Append& append);

 private:
  void ReadDirectory();
  // Reads the directory entry of the current item; false when it is damaged.
  bool CurrentItem(unz_file_info64* info, std::string* name);

  unzFile file_ = nullptr;
  // The offset of each item's directory entry; with the item's index it is the
  // unz64_file_pos minizip finds the item again by.
  std::vector<ZPOS64_T> directory_;
  std::mutex lock_;
  std::atomic<uint64_t> decompressed_{0};
};
