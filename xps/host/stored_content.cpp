/*
 * Serves the bytes of one part from two places laid end to end: a spill file with the first
 * fileBytes_ bytes and an in-memory tail with the rest. Both readers go through the file first and
 * the tail second. The budgeted amount goes back on destruction.
 */
#include "xps/host/stored_content.h"

#include <algorithm>
#include <cstring>

#include "xps/host/content_budget.h"

namespace {

// Bytes read from a temporary file at a time to hand on.
constexpr size_t kFileBlockBytes = 1024 * 1024;

}  // namespace

StoredContent::Ref StoredContent::Hold(std::vector<uint8_t> bytes) {
  return std::make_shared<const StoredContent>(nullptr, std::move(bytes), 0);
}

// fileBytes_ is taken from the member file_, as the parameter is already moved from by then; this
// needs file_ to be declared before it.
StoredContent::StoredContent(std::unique_ptr<SpillFile> file,
                             std::vector<uint8_t> tail,
                             uint64_t budgeted)
    : file_(std::move(file)),
      fileBytes_(file_ ? file_->size() : 0),
      tail_(std::move(tail)),
      budgeted_(budgeted) {}

StoredContent::~StoredContent() {
  ContentBudget::Give(budgeted_);
}

void StoredContent::ReadAt(uint64_t offset, uint8_t* target, size_t count) const {
  if (offset < fileBytes_) {
    // With 100 bytes in the file, 30 bytes at offset 90 are 10 from the file and 20 from the tail,
    // starting at tail index 100 - 100 = 0.
    const size_t fromFile = static_cast<size_t>(std::min<uint64_t>(count, fileBytes_ - offset));
    file_->ReadAt(offset, target, fromFile);
    offset += fromFile;
    target += fromFile;
    count -= fromFile;
  }
  if (count > 0)
    std::memcpy(target, tail_.data() + (offset - fileBytes_), count);
}

void StoredContent::ForEachBlock(
    const std::function<void(const uint8_t* data, size_t size)>& sink) const {
  if (fileBytes_ > 0) {
    std::vector<uint8_t> block(
        static_cast<size_t>(std::min<uint64_t>(kFileBlockBytes, fileBytes_)));
    for (uint64_t offset = 0; offset < fileBytes_;) {
      const size_t count =
          static_cast<size_t>(std::min<uint64_t>(block.size(), fileBytes_ - offset));
      file_->ReadAt(offset, block.data(), count);
      // The next round overwrites block, so sink must use or copy the bytes before it returns.
      sink(block.data(), count);
      offset += count;
    }
  }
  if (!tail_.empty())
    sink(tail_.data(), tail_.size());
}
