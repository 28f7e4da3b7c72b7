#include "tests/support/fake_fixed_document_sequence.h"

namespace xps_test {

ComRef<FakeFixedDocumentSequence> FakeFixedDocumentSequence::Create(std::u16string uri,
                                                                    const std::string& ticketXml,
                                                                    std::string content) {
  ComRef<FakeFixedDocumentSequence> part =
      Make<FakeFixedDocumentSequence>(std::move(uri), std::move(content));
  if (!ticketXml.empty())
    part->AttachTicket(ticketXml);
  return part;
}

FakeFixedDocumentSequence::FakeFixedDocumentSequence(std::u16string uri, std::string content)
    : FakeTicketedPart(std::move(uri), std::move(content)) {}

}  // namespace xps_test
