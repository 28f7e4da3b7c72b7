// What the sequence, the documents and the pages share: an optional print ticket
// (0x80070490 when there is none, as the pipeline answers) and SetPrintTicket.
#pragma once

#include <string>

#include "tests/support/fake_part_base.h"
#include "tests/support/fake_part_print_ticket.h"

namespace xps_test {

template <class Interface>
class FakeTicketedPart : public FakePartBase<Interface> {
 public:
  HRESULT GetPrintTicket(IPartPrintTicket** ppPrintTicket) override {
    if (ppPrintTicket == nullptr)
      return E_POINTER;
    *ppPrintTicket = nullptr;
    ++ticketReads_;
    if (FAILED(ticketFailure_))
      return ticketFailure_;
    if (!ticket_)
      return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
    *ppPrintTicket = ComRef<IPartPrintTicket>(ticket_).Detach();
    return S_OK;
  }
  HRESULT SetPrintTicket(IPartPrintTicket* pPrintTicket) override {
    ++ticketsSet_;
    ticket_ = pPrintTicket;
    return FAILED(setTicketFailure_) ? setTicketFailure_ : S_OK;
  }

  // Gives the part a ticket with this XML (the URI defaults to the part's own plus
  // "_PT.xml").
  void AttachTicket(const std::string& xml, std::u16string uri = {}) {
    if (uri.empty())
      uri = this->uri() + u"_PT.xml";
    ticket_ = FakePartPrintTicket::Create(std::move(uri), xml);
  }
  void RemoveTicket() { ticket_.Reset(); }
  // GetPrintTicket fails with hr (a failure other than "no ticket"); S_OK to stop.
  void FailGetPrintTicket(HRESULT hr) { ticketFailure_ = hr; }
  // SetPrintTicket keeps the ticket but answers hr; S_OK to stop.
  void FailSetPrintTicket(HRESULT hr) { setTicketFailure_ = hr; }

  // The ticket now attached (the original or the one set last), or null.
  IPartPrintTicket* ticket() const { return ticket_.get(); }
  int ticketReads() const { return ticketReads_; }
  int ticketsSet() const { return ticketsSet_; }

 protected:
  FakeTicketedPart(std::u16string uri, std::string content)
      : FakePartBase<Interface>(std::move(uri), std::move(content)) {}

 private:
  ComRef<IPartPrintTicket> ticket_;
  HRESULT ticketFailure_ = S_OK;
  HRESULT setTicketFailure_ = S_OK;
  int ticketReads_ = 0;
  int ticketsSet_ = 0;
};

}  // namespace xps_test
