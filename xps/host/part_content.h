// The content of one part, shared by the part object and every stream over it.
// Content read from the package is loaded anew for each stream, so a part that
// waits in a queue holds no bytes, unless it was too large for memory: then it is
// kept in its temporary file, which costs no memory and spares inflating it again.
// Content written by a filter is kept (in memory, or in a temporary file when large).
// Replacing the content never touches bytes an earlier stream still reads.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "xps/host/stored_content.h"
#include "xps/platform/com/hresult.h"

class PartContent {
 public:
  using BytesRef = StoredContent::Ref;
  // Loads the bytes from the package; throws HostError.
  using Loader = std::function<BytesRef()>;
  // Told why new content cannot be written (no temporary file can take it).
  using FailureSink = std::function<void(const std::string& message, HRESULT code)>;

  // Content of a package part.
  explicit PartContent(Loader loader);
  // Content already held (a page read and checked); a filter may write it anew.
  explicit PartContent(BytesRef bytes, FailureSink onWriteFailure = {});
  // The content of a new part, which has none until its write stream is closed.
  static std::shared_ptr<PartContent> Unwritten(FailureSink onWriteFailure = {});

  // The current bytes. A load failure gives its HRESULT, and what goes wrong is
  // also passed to the loader's owner; so does a write that failed (see Fail).
  HRESULT Snapshot(BytesRef* bytes);
  void Replace(BytesRef bytes);
  // A write stream could not take its bytes for the host's own reason (message): the
  // owner of the content is told, as the filter that writes is told only the code.
  void ReportWriteFailure(const std::string& message, HRESULT code) const;
  // A write stream that could not take all its bytes was closed: the part has no
  // content now, and every later read answers code.
  void Fail(HRESULT code);
  // False for a new part whose write stream has not been closed yet.
  bool IsWritten();

 private:
  PartContent() = default;

  std::mutex lock_;
  const FailureSink onWriteFailure_;
  Loader loader_;
  BytesRef bytes_;
  HRESULT failure_ = S_OK;
  bool written_ = true;
};
