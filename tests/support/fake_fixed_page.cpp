#include "tests/support/fake_fixed_page.h"

#include <algorithm>

#include "tests/support/part_content.h"

namespace xps_test {

ComRef<FakeFixedPage> FakeFixedPage::Create(std::u16string uri,
                                            std::string markup,
                                            const std::string& ticketXml) {
  ComRef<FakeFixedPage> page = Make<FakeFixedPage>(std::move(uri), std::move(markup));
  if (!ticketXml.empty())
    page->AttachTicket(ticketXml);
  return page;
}

FakeFixedPage::FakeFixedPage(std::u16string uri, std::string markup)
    : FakeTicketedPart(std::move(uri), std::move(markup)) {}

HRESULT FakeFixedPage::GetPagePart(LPCWSTR uri, IUnknown** ppUnk) {
  if (uri == nullptr || ppUnk == nullptr)
    return E_POINTER;
  *ppUnk = nullptr;
  for (const FakeResource& resource : resources_) {
    if (resource.uri == uri) {
      *ppUnk = ComRef<IUnknown>(resource.part).Detach();
      return S_OK;
    }
  }
  return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
}

HRESULT FakeFixedPage::GetWriteStream(IPrintWriteStream** ppWriteStream) {
  if (ppWriteStream == nullptr)
    return E_POINTER;
  ComRef<FakeWriteStream> stream = FakeWriteStream::Create(ContentSink());
  writeStreams_.push_back(stream);
  *ppWriteStream = stream.Detach();
  return S_OK;
}

HRESULT FakeFixedPage::SetPagePart(IUnknown* pUnk) {
  if (pUnk == nullptr)
    return E_POINTER;
  FakeResource resource{PartUri(pUnk), ComRef<IUnknown>(pUnk)};
  partsSet_.push_back(resource);
  if (FAILED(setPagePartFailure_))
    return setPagePartFailure_;
  auto same = std::find_if(resources_.begin(), resources_.end(),
                           [&](const FakeResource& r) { return r.uri == resource.uri; });
  if (same != resources_.end()) {
    *same = resource;
  } else {
    resources_.push_back(resource);
  }
  return S_OK;
}

HRESULT FakeFixedPage::DeleteResource(LPCWSTR uri) {
  if (uri == nullptr)
    return E_POINTER;
  deleted_.emplace_back(uri);
  auto found = std::find_if(resources_.begin(), resources_.end(),
                            [&](const FakeResource& r) { return r.uri == uri; });
  if (found == resources_.end())
    return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
  resources_.erase(found);
  return S_OK;
}

HRESULT FakeFixedPage::GetXpsPartIterator(IXpsPartIterator** pXpsPartIt) {
  if (pXpsPartIt == nullptr)
    return E_POINTER;
  *pXpsPartIt = FakePartIterator::Create(resources_).Detach();
  return S_OK;
}

void FakeFixedPage::AddResource(ComRef<IUnknown> part, std::u16string uri) {
  if (uri.empty())
    uri = PartUri(part.get());
  resources_.push_back(FakeResource{std::move(uri), std::move(part)});
}

bool FakeFixedPage::AllWriteStreamsClosed() const {
  return std::all_of(writeStreams_.begin(), writeStreams_.end(),
                     [](const ComRef<FakeWriteStream>& s) { return s->closed(); });
}

}  // namespace xps_test
