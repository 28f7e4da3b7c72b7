// The FixedDocumentSequence part, with or without the job's own print ticket.
#pragma once

#include "tests/support/fake_ticketed_part.h"

namespace xps_test {

class FakeFixedDocumentSequence : public FakeTicketedPart<IFixedDocumentSequence> {
 public:
  // ticketXml, when not empty, becomes the part's own print ticket.
  static ComRef<FakeFixedDocumentSequence> Create(std::u16string uri,
                                                  const std::string& ticketXml = {},
                                                  std::string content = {});

  FakeFixedDocumentSequence(std::u16string uri, std::string content);
};

}  // namespace xps_test
