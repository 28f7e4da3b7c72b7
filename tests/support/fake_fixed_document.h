// A FixedDocument part, with or without its own print ticket.
#pragma once

#include "tests/support/fake_ticketed_part.h"

namespace xps_test {

class FakeFixedDocument : public FakeTicketedPart<IFixedDocument> {
 public:
  // ticketXml, when not empty, becomes the part's own print ticket.
  static ComRef<FakeFixedDocument> Create(std::u16string uri,
                                          const std::string& ticketXml = {},
                                          std::string content = {});

  FakeFixedDocument(std::u16string uri, std::string content);
};

}  // namespace xps_test
