#include "tests/support/fake_part_color_profile.h"

namespace xps_test {

ComRef<FakePartColorProfile> FakePartColorProfile::Create(std::u16string uri, std::string content) {
  return Make<FakePartColorProfile>(std::move(uri), std::move(content));
}

FakePartColorProfile::FakePartColorProfile(std::u16string uri, std::string content)
    : FakePartBase(std::move(uri), std::move(content)) {}

}  // namespace xps_test
