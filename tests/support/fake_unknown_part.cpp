#include "tests/support/fake_unknown_part.h"

namespace xps_test {

ComRef<FakeUnknownPart> FakeUnknownPart::Create(std::u16string uri, std::string content) {
  return Make<FakeUnknownPart>(std::move(uri), std::move(content));
}

FakeUnknownPart::FakeUnknownPart(std::u16string uri, std::string content)
    : FakePartBase(std::move(uri), std::move(content)) {}

}  // namespace xps_test
