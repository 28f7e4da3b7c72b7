/*
 * Gathers text in held_ and moves it to a spill file whenever it reaches kBlockBytes. Reading back
 * gives the file first and held_ last, which is the order of appending.
 */
#include "xps/host/text_spool.h"

#include <algorithm>
#include <cstdint>

void TextSpool::Append(std::string_view text) {
  held_.append(text);
  if (held_.size() < kBlockBytes)
    return;
  if (!file_)
    file_ = std::make_unique<SpillFile>();
  file_->Append(reinterpret_cast<const uint8_t*>(held_.data()), held_.size());
  held_.clear();
}

void TextSpool::ForEachPiece(const std::function<void(const std::string& piece)>& sink) const {
  if (file_) {
    std::string piece;
    // 150,000 bytes in the file come as pieces of 65,536, 65,536 and 18,928.
    for (uint64_t offset = 0; offset < file_->size(); offset += piece.size()) {
      piece.resize(static_cast<size_t>(std::min<uint64_t>(kBlockBytes, file_->size() - offset)));
      file_->ReadAt(offset, reinterpret_cast<uint8_t*>(piece.data()), piece.size());
      sink(piece);
    }
  }
  if (!held_.empty())
    sink(held_);
}
