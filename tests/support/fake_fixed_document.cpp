#include "tests/support/fake_fixed_document.h"

namespace xps_test {

ComRef<FakeFixedDocument> FakeFixedDocument::Create(std::u16string uri,
                                                    const std::string& ticketXml,
                                                    std::string content) {
  ComRef<FakeFixedDocument> part = Make<FakeFixedDocument>(std::move(uri), std::move(content));
  if (!ticketXml.empty())
    part->AttachTicket(ticketXml);
  return part;
}

FakeFixedDocument::FakeFixedDocument(std::u16string uri, std::string content)
    : FakeTicketedPart(std::move(uri), std::move(content)) {}

}  // namespace xps_test
