#include "xps/host/content_buffer.h"

#include <algorithm>

#include "xps/host/content_budget.h"
#include "xps/host/host_limits.h"

namespace {

// Bytes gathered before they are written to the temporary file: few large writes
// however small the pieces a filter writes, and little memory per spilled part.
constexpr size_t kSpillBlockBytes = 64 * 1024;

}  // namespace

ContentBuffer::~ContentBuffer() {
  ContentBudget::Give(budgeted_);
}

void ContentBuffer::Reserve(uint64_t bytes) {
  if (!file_ && bytes > memory_.capacity() && bytes <= host_limits::kSpillThresholdBytes)
    memory_.reserve(static_cast<size_t>(bytes));
}

void ContentBuffer::Append(const uint8_t* data, size_t size) {
  if (size == 0)
    return;
  if (!file_) {
    if (size_ + size <= host_limits::kSpillThresholdBytes && ContentBudget::TryTake(size)) {
      budgeted_ += size;
      memory_.insert(memory_.end(), data, data + size);
      size_ += size;
      return;
    }
    Spill();
  }
  AppendToFile(data, size);
  size_ += size;
}

void ContentBuffer::Spill() {
  auto file = std::make_unique<SpillFile>();
  file->Append(memory_.data(), memory_.size());
  file_ = std::move(file);
  std::vector<uint8_t>().swap(memory_);
  memory_.reserve(kSpillBlockBytes);
  ContentBudget::Give(budgeted_);
  budgeted_ = 0;
}

void ContentBuffer::AppendToFile(const uint8_t* data, size_t size) {
  if (memory_.size() + size <= kSpillBlockBytes) {
    memory_.insert(memory_.end(), data, data + size);
    return;
  }
  file_->Append(memory_.data(), memory_.size());
  memory_.clear();
  if (size >= kSpillBlockBytes) {
    file_->Append(data, size);
  } else {
    memory_.insert(memory_.end(), data, data + size);
  }
}

StoredContent::Ref ContentBuffer::Finish() {
  if (file_) {
    // The last block goes to the file too: a spilled part keeps no memory of its own,
    // however many of them wait.
    file_->Append(memory_.data(), memory_.size());
    std::vector<uint8_t>().swap(memory_);
  } else {
    memory_.shrink_to_fit();
  }
  auto content =
      std::make_shared<const StoredContent>(std::move(file_), std::move(memory_), budgeted_);
  budgeted_ = 0;
  memory_.clear();
  size_ = 0;
  return content;
}
