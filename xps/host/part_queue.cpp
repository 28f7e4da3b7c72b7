/*
 * Hands parts from Push to Pop through one deque under one mutex; both sides wait on the same
 * condition variable, so each change of state wakes all waiters and each checks its own condition
 * again.
 */
#include "xps/host/part_queue.h"

// With capacity 0 no Push could ever go through, so it counts as 1.
PartQueue::PartQueue(size_t capacity) : capacity_(capacity == 0 ? 1 : capacity) {}

HRESULT PartQueue::Push(ComRef<IUnknown> part) {
  std::unique_lock<std::mutex> hold(lock_);
  changed_.wait(hold, [&] { return aborted_ || closed_ || parts_.size() < capacity_; });
  if (aborted_)
    return kAborted;
  if (closed_)
    return E_UNEXPECTED;  // a part sent after CloseSender
  parts_.push_back(std::move(part));
  changed_.notify_all();
  return S_OK;
}

void PartQueue::Close() {
  std::lock_guard<std::mutex> hold(lock_);
  closed_ = true;
  changed_.notify_all();
}

void PartQueue::Abort() {
  std::deque<ComRef<IUnknown>> dropped;
  {
    std::lock_guard<std::mutex> hold(lock_);
    aborted_ = true;
    dropped.swap(parts_);
    changed_.notify_all();
  }
  // The dropped parts are released here, outside the lock.
}

HRESULT PartQueue::Pop(ComRef<IUnknown>* part) {
  std::unique_lock<std::mutex> hold(lock_);
  changed_.wait(hold, [&] { return aborted_ || closed_ || !parts_.empty(); });
  if (aborted_)
    return kAborted;
  // Empty here means closed as well, or the wait would go on; parts pushed before Close come out
  // first.
  if (parts_.empty()) {
    *part = ComRef<IUnknown>();
    endDelivered_ = true;
    return S_OK;
  }
  *part = std::move(parts_.front());
  parts_.pop_front();
  changed_.notify_all();
  return S_OK;
}

bool PartQueue::endDelivered() {
  std::lock_guard<std::mutex> hold(lock_);
  return endDelivered_;
}
