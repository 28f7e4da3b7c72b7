// A print-ticket part; its content is the ticket's XML.
#pragma once

#include "tests/support/fake_part_base.h"

namespace xps_test {

class FakePartPrintTicket : public FakePartBase<IPartPrintTicket> {
 public:
  static ComRef<FakePartPrintTicket> Create(std::u16string uri, std::string content = {});

  FakePartPrintTicket(std::u16string uri, std::string content);
};

}  // namespace xps_test
