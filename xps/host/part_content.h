// The content of one part, shared by the part object and every stream over it.
// Content read from the package is loaded anew for each stream, so a part that
// waits in a queue holds no bytes; content written by a filter is kept in memory.
// Replacing the content never touches bytes an earlier stream still reads.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "xps/platform/com/hresult.h"

class PartContent {
 public:
  using Bytes = std::vector<uint8_t>;
  using BytesRef = std::shared_ptr<const Bytes>;
  // Loads the bytes from the package; throws HostError.
  using Loader = std::function<Bytes()>;

  // Content of a package part.
  explicit PartContent(Loader loader);
  // Content held in memory (a page already read and checked).
  explicit PartContent(BytesRef bytes);
  // The content of a new part, which has none until its write stream is closed.
  static std::shared_ptr<PartContent> Unwritten();

  // The current bytes. A load failure gives its HRESULT, and what goes wrong is
  // also passed to the loader's owner.
  HRESULT Snapshot(BytesRef* bytes);
  void Replace(BytesRef bytes);
  // False for a new part whose write stream has not been closed yet.
  bool IsWritten();

 private:
  PartContent() = default;

  std::mutex lock_;
  Loader loader_;
  BytesRef bytes_;
  bool written_ = true;
};
