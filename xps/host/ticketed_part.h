// A FixedDocumentSequence or FixedDocument: a part with an optional print ticket.
#pragma once

#include "xps/host/part_object.h"

template <class Interface>
class TicketedPart : public PartObject<Interface> {
 public:
  TicketedPart(PartKind kind,
               std::string name,
               std::string contentType,
               std::shared_ptr<PartContent> content,
               ComRef<IPartPrintTicket> ticket)
      : PartObject<Interface>(kind, std::move(name), std::move(contentType), std::move(content)),
        ticket_(std::move(ticket)) {}

  // HRESULT_FROM_WIN32(ERROR_NOT_FOUND) and null when the part has no ticket.
  HRESULT GetPrintTicket(IPartPrintTicket** ppPrintTicket) override {
    if (ppPrintTicket == nullptr)
      return E_POINTER;
    std::lock_guard<std::mutex> hold(this->lock());
    *ppPrintTicket = nullptr;
    if (!ticket_)
      return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
    return ShareOut(ticket_.get(), ppPrintTicket);
  }

  // A null ticket takes the part's ticket away.
  HRESULT SetPrintTicket(IPartPrintTicket* pPrintTicket) override {
    ComRef<IPartPrintTicket> ticket = ComRef<IPartPrintTicket>::Share(pPrintTicket);
    std::lock_guard<std::mutex> hold(this->lock());
    std::swap(ticket_, ticket);
    return S_OK;  // the old ticket is released outside the lock
  }

 private:
  ComRef<IPartPrintTicket> ticket_;
};

using FixedDocumentSequencePart = TicketedPart<IFixedDocumentSequence>;
using FixedDocumentPart = TicketedPart<IFixedDocument>;
