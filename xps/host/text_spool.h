// Text that only grows at its end and is read back once, whole and in order: kept in
// memory up to a block, then in an unlinked temporary file, so that a list with an entry
// per part (the content types' overrides) costs the same memory for ten pages or a million.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "xps/host/spill_file.h"

class TextSpool {
 public:
  TextSpool() = default;
  TextSpool(const TextSpool&) = delete;
  TextSpool& operator=(const TextSpool&) = delete;

  // HostError when the temporary file cannot be made or written.
  void Append(std::string_view text);
  // Hands the text to sink in pieces of at most a block, in order; HostError when the
  // temporary file cannot be read.
  void ForEachPiece(const std::function<void(const std::string& piece)>& sink) const;
  bool empty() const { return !file_ && held_.empty(); }

 private:
  // What is held in memory before it goes to the file.
  static constexpr size_t kBlockBytes = 64 * 1024;

  std::unique_ptr<SpillFile> file_;
  std::string held_;
};
