#include "tests/support/fake_part_iterator.h"

namespace xps_test {

ComRef<FakePartIterator> FakePartIterator::Create(std::vector<FakeResource> resources) {
  return Make<FakePartIterator>(std::move(resources));
}

FakePartIterator::FakePartIterator(std::vector<FakeResource> resources)
    : resources_(std::move(resources)) {}

HRESULT FakePartIterator::Current(BSTR* pUri, IUnknown** ppXpsPart) {
  if (pUri == nullptr || ppXpsPart == nullptr)
    return E_POINTER;
  *pUri = nullptr;
  *ppXpsPart = nullptr;
  if (index_ >= resources_.size())
    return E_FAIL;
  const FakeResource& resource = resources_[index_];
  *pUri = SysAllocStringLen(resource.uri.data(), static_cast<UINT>(resource.uri.size()));
  if (*pUri == nullptr)
    return E_OUTOFMEMORY;
  *ppXpsPart = ComRef<IUnknown>(resource.part).Detach();
  return S_OK;
}

}  // namespace xps_test
