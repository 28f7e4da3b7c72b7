// CXDBoundedStream: an ISequentialStream that passes reads on to another stream until a
// given number of bytes has come through, and fails every read after that. It lets a
// parser refuse an oversized text before building anything from it.
#pragma once

#include <cstdint>

#include "xps/filter/framework/com_object.h"
#include "xps/filter/framework/com_object_creator.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/platform/com/stream.h"

class CXDBoundedStream final : public CXDComObject<ISequentialStream> {
 public:
  // A stream over source (an ISequentialStream or anything that answers it, as an IStream
  // does), with one reference for the caller in *out. E_POINTER for a null argument,
  // E_NOINTERFACE for a source that is no stream, E_OUTOFMEMORY when it cannot be made.
  static HRESULT Create(IUnknown* source, uint64_t limit, CXDBoundedStream** out);

  // Reads on from the source; once more than the limit has been read, fails with
  // STG_E_MEDIUMFULL (the text is larger than its reader takes) and stays failed.
  HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override;
  HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override;

  // True once a read went past the limit.
  bool Exceeded() const { return read_ > limit_; }

 private:
  template <class T, class Out, class... Args>
  friend HRESULT NewComObject(Out** out, Args&&... args);

  CXDBoundedStream(ISequentialStream* source, uint64_t limit);
  ~CXDBoundedStream() override = default;

  CXDComPtr<ISequentialStream> source_;
  const uint64_t limit_;
  uint64_t read_ = 0;
};
