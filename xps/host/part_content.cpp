/*
 * Holds a part's content as a loader, as bytes or as a failure code, with lock_ guarding the
 * changes. Snapshot answers a failure first, then held bytes, and otherwise runs the loader.
 */
#include "xps/host/part_content.h"

#include "xps/host/host_error.h"

PartContent::PartContent(Loader loader) : loader_(std::move(loader)) {}

PartContent::PartContent(BytesRef bytes, FailureSink onWriteFailure)
    : onWriteFailure_(std::move(onWriteFailure)), bytes_(std::move(bytes)) {}

std::shared_ptr<PartContent> PartContent::Unwritten(FailureSink onWriteFailure) {
  std::shared_ptr<PartContent> content(
      new PartContent(StoredContent::Hold({}), std::move(onWriteFailure)));
  // Until the stream is closed, Snapshot succeeds with the empty content held here; only IsWritten
  // tells the difference.
  content->written_ = false;
  return content;
}

void PartContent::ReportWriteFailure(const std::string& message, HRESULT code) const {
  if (onWriteFailure_)
    onWriteFailure_(message, code);
}

HRESULT PartContent::Snapshot(BytesRef* bytes) {
  Loader loader;
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (FAILED(failure_))
      return failure_;
    if (bytes_) {
      *bytes = bytes_;
      return S_OK;
    }
    // Copied because Fail may clear loader_ once the lock is released.
    loader = loader_;
  }
  // Loaded outside the lock: the archive has its own, and a large part must not
  // hold up other threads that only want a held snapshot.
  try {
    *bytes = loader();
  } catch (const HostError& error) {
    return error.code();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  if ((*bytes)->spilled()) {
    std::lock_guard<std::mutex> hold(lock_);
    // Checked again because Replace or Fail may have run during the load, and their result must
    // stand. When two threads load at once, the first result is kept.
    if (!bytes_ && SUCCEEDED(failure_))
      bytes_ = *bytes;
  }
  return S_OK;
}

void PartContent::Replace(BytesRef bytes) {
  std::lock_guard<std::mutex> hold(lock_);
  bytes_ = std::move(bytes);
  failure_ = S_OK;
  written_ = true;
}

void PartContent::Fail(HRESULT code) {
  std::lock_guard<std::mutex> hold(lock_);
  bytes_.reset();
  loader_ = nullptr;
  failure_ = code;
  written_ = true;
}

bool PartContent::IsWritten() {
  std::lock_guard<std::mutex> hold(lock_);
  return written_;
}
