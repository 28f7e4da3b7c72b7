// Walks a fixed list of resource parts (a page's required resources).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/support/fake_com_object.h"
#include "xps/platform/pipeline/xps_parts.h"

namespace xps_test {

struct FakeResource {
  std::u16string uri;
  ComRef<IUnknown> part;
};

class FakePartIterator : public FakeComObject<IXpsPartIterator> {
 public:
  static ComRef<FakePartIterator> Create(std::vector<FakeResource> resources);

  explicit FakePartIterator(std::vector<FakeResource> resources);

  void Reset() override { index_ = 0; }
  HRESULT Current(BSTR* pUri, IUnknown** ppXpsPart) override;
  BOOL IsDone() override { return index_ >= resources_.size() ? TRUE : FALSE; }
  void Next() override {
    if (index_ < resources_.size())
      ++index_;
  }

 private:
  std::vector<FakeResource> resources_;
  size_t index_ = 0;
};

}  // namespace xps_test
