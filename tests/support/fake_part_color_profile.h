// A colour-profile part.
#pragma once

#include "tests/support/fake_part_base.h"

namespace xps_test {

class FakePartColorProfile : public FakePartBase<IPartColorProfile> {
 public:
  static ComRef<FakePartColorProfile> Create(std::u16string uri, std::string content = {});

  FakePartColorProfile(std::u16string uri, std::string content);
};

}  // namespace xps_test
