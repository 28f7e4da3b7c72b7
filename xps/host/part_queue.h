// The bounded queue of parts between two filters: the sender blocks while it is
// full, the receiver while it is empty. Closing it marks the end of the parts;
// aborting it ends every waiting and later call at once, so no thread stays
// blocked when a run stops early.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>

#include "xps/host/com_ref.h"

class PartQueue {
 public:
  // What a call on an aborted queue answers.
  static constexpr HRESULT kAborted = E_ABORT;

  explicit PartQueue(size_t capacity);

  HRESULT Push(ComRef<IUnknown> part);
  // No more parts will come; the receiver gets the end after the waiting parts.
  void Close();
  void Abort();
  // The next part; S_OK with an empty part at the end, and again on every later call.
  HRESULT Pop(ComRef<IUnknown>* part);
  // Whether the receiver has been given the end of the parts.
  bool endDelivered();

 private:
  const size_t capacity_;
  std::mutex lock_;
  std::condition_variable changed_;
  std::deque<ComRef<IUnknown>> parts_;
  bool closed_ = false;
  bool aborted_ = false;
  bool endDelivered_ = false;
};
