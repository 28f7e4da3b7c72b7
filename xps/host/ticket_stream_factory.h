// "PerUserPrintTicket": a fresh read stream over the base print ticket each time.
#pragma once

#include "xps/host/com_object.h"
#include "xps/host/part_content.h"
#include "xps/platform/pipeline/print_stream.h"

class TicketStreamFactory : public ComObject<IPrintReadStreamFactory> {
 public:
  explicit TicketStreamFactory(PartContent::BytesRef ticket);

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  HRESULT GetStream(IPrintReadStream** ppStream) override;

 private:
  PartContent::BytesRef ticket_;
};
