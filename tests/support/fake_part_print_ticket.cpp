#include "tests/support/fake_part_print_ticket.h"

namespace xps_test {

ComRef<FakePartPrintTicket> FakePartPrintTicket::Create(std::u16string uri, std::string content) {
  return Make<FakePartPrintTicket>(std::move(uri), std::move(content));
}

FakePartPrintTicket::FakePartPrintTicket(std::u16string uri, std::string content)
    : FakePartBase(std::move(uri), std::move(content)) {}

}  // namespace xps_test
