// The write stream of a part: collects the new content and puts it in place of
// the old when closed. Until then, and for streams opened before, the old content
// stays as it was. A stream released without Close changes nothing; one closed after
// a write failed leaves the part without content, so that the failure shows downstream.
#pragma once

#include <memory>

#include "xps/host/com_object.h"
#include "xps/host/content_buffer.h"
#include "xps/host/part_content.h"
#include "xps/platform/pipeline/print_stream.h"

class WriteStream : public ComObject<IPrintWriteStream> {
 public:
  explicit WriteStream(std::shared_ptr<PartContent> target);

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  HRESULT WriteBytes(const void* pvBuffer, ULONG cbBuffer, ULONG* pcbWritten) override;
  void Close() override;

 private:
  std::shared_ptr<PartContent> target_;
  ContentBuffer buffer_;
  HRESULT failure_ = S_OK;
  bool closed_ = false;
};
