#include "tests/support/fake_part_resource_dictionary.h"

namespace xps_test {

ComRef<FakePartResourceDictionary> FakePartResourceDictionary::Create(std::u16string uri,
                                                                      std::string content) {
  return Make<FakePartResourceDictionary>(std::move(uri), std::move(content));
}

FakePartResourceDictionary::FakePartResourceDictionary(std::u16string uri, std::string content)
    : FakePartBase(std::move(uri), std::move(content)) {}

}  // namespace xps_test
