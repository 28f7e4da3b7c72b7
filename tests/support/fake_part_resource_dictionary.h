// A resource-dictionary part; its content is the dictionary's markup.
#pragma once

#include "tests/support/fake_part_base.h"

namespace xps_test {

class FakePartResourceDictionary : public FakePartBase<IPartResourceDictionary> {
 public:
  static ComRef<FakePartResourceDictionary> Create(std::u16string uri, std::string content = {});

  FakePartResourceDictionary(std::u16string uri, std::string content);
};

}  // namespace xps_test
