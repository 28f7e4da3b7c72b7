// Collects the content of one part as it is read from the package or written by a
// filter: in memory while the part is small and the content budget allows, else in an
// unlinked temporary file, a block at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "xps/host/spill_file.h"
#include "xps/host/stored_content.h"

class ContentBuffer {
 public:
  ContentBuffer() = default;
  ~ContentBuffer();
  ContentBuffer(const ContentBuffer&) = delete;
  ContentBuffer& operator=(const ContentBuffer&) = delete;

  // Makes room for the bytes the part is expected to hold, as far as memory will take them.
  void Reserve(uint64_t bytes);
  // HostError when the bytes must go to a temporary file that cannot be made or written.
  void Append(const uint8_t* data, size_t size);
  uint64_t size() const { return size_; }
  // The content collected; the buffer is empty afterwards.
  StoredContent::Ref Finish();

 private:
  void Spill();
  void AppendToFile(const uint8_t* data, size_t size);

  std::unique_ptr<SpillFile> file_;
  // The content while it is in memory; once spilled, the block not yet written.
  std::vector<uint8_t> memory_;
  uint64_t size_ = 0;
  uint64_t budgeted_ = 0;  // bytes of memory_ taken from the content budget
};
