// The bytes of one part once read or written: in memory, or (beyond the memory limits)
// in an unlinked temporary file with at most one block of its end still in memory.
// Never changed once made, so any number of streams on any threads read it at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "xps/host/spill_file.h"

class StoredContent {
 public:
  using Ref = std::shared_ptr<const StoredContent>;

  // Bytes the host made itself (a print ticket from the command line), in memory.
  static Ref Hold(std::vector<uint8_t> bytes);

  // The content of a buffer (see ContentBuffer): the first file->size() bytes in the
  // file, when there is one, the rest in tail; budgeted bytes of tail were taken from
  // the content budget and go back with the content.
  StoredContent(std::unique_ptr<SpillFile> file, std::vector<uint8_t> tail, uint64_t budgeted);
  ~StoredContent();
  StoredContent(const StoredContent&) = delete;
  StoredContent& operator=(const StoredContent&) = delete;

  uint64_t size() const { return fileBytes_ + tail_.size(); }
  // Whether the content lies in a temporary file.
  bool spilled() const { return file_ != nullptr; }
  // Copies count bytes at offset, all within size(), into target; HostError when the
  // temporary file cannot be read.
  void ReadAt(uint64_t offset, uint8_t* target, size_t count) const;
  // Hands every byte to sink in order, a block at a time; HostError as ReadAt.
  void ForEachBlock(const std::function<void(const uint8_t* data, size_t size)>& sink) const;

 private:
  std::unique_ptr<SpillFile> file_;
  uint64_t fileBytes_ = 0;
  std::vector<uint8_t> tail_;
  uint64_t budgeted_ = 0;
};
