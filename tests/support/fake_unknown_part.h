// A part of no kind the filters know (a thumbnail, say): it answers IPartBase only.
#pragma once

#include "tests/support/fake_part_base.h"

namespace xps_test {

class FakeUnknownPart : public FakePartBase<IPartBase> {
 public:
  static ComRef<FakeUnknownPart> Create(std::u16string uri, std::string content = {});

  FakeUnknownPart(std::u16string uri, std::string content);
};

}  // namespace xps_test
