/*
 * Creates the recording stream and decides what each WriteBytes call does. The call number
 * advances before the failure check, so failed calls count too.
 */
#include "tests/support/chunk_recording_write_stream.h"

#include <algorithm>

namespace xps_test {

ComRef<ChunkRecordingWriteStream> ChunkRecordingWriteStream::Create() {
  return Make<ChunkRecordingWriteStream>();
}

HRESULT ChunkRecordingWriteStream::WriteBytes(const void* pvBuffer,
                                              ULONG cbBuffer,
                                              ULONG* pcbWritten) {
  const size_t call = calls_++;
  if (pcbWritten != nullptr)
    *pcbWritten = 0;
  if (call == failCall_)
    return failure_;
  // A short call takes at most what was offered: a limit of 10 for 4 bytes takes 4.
  const ULONG taken = call == shortCall_ ? std::min(shortBytes_, cbBuffer) : cbBuffer;
  content_.append(static_cast<const char*>(pvBuffer), taken);
  writes_.push_back(taken);
  if (pcbWritten != nullptr)
    *pcbWritten = taken;
  return S_OK;
}

}  // namespace xps_test
