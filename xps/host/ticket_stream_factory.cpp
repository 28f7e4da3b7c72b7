/*
 * Answers each GetStream with a new ReadStream over the one ticket it holds; Detach passes the
 * stream's reference to the caller.
 */
#include "xps/host/ticket_stream_factory.h"

#include "xps/host/read_stream.h"

TicketStreamFactory::TicketStreamFactory(PartContent::BytesRef ticket)
    : ticket_(std::move(ticket)) {}

HRESULT TicketStreamFactory::QueryInterface(REFIID riid, void** ppv) {
  return QueryAmong<IPrintReadStreamFactory>(riid, ppv);
}

HRESULT TicketStreamFactory::GetStream(IPrintReadStream** ppStream) {
  if (ppStream == nullptr)
    return E_POINTER;
  *ppStream = MakeComObject<ReadStream>(ticket_).Detach();
  return S_OK;
}
