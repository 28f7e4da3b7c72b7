#include "xps/host/fixed_page_part.h"

#include "xps/host/bstr_holder.h"
#include "xps/host/part_iterator.h"
#include "xps/host/part_name.h"
#include "xps/host/write_stream.h"
#include "xps/host/xps_names.h"

namespace {
constexpr HRESULT kNotFound = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
}

FixedPagePart::FixedPagePart(std::string name,
                             std::shared_ptr<PartContent> content,
                             ComRef<IPartPrintTicket> ticket,
                             std::vector<Resource> resources)
    : PartObject(PartKind::kFixedPage, std::move(name), xps_names::kPageType, std::move(content)),
      ticket_(std::move(ticket)),
      resources_(std::move(resources)) {}

HRESULT FixedPagePart::GetPrintTicket(IPartPrintTicket** ppPrintTicket) {
  if (ppPrintTicket == nullptr)
    return E_POINTER;
  std::lock_guard<std::mutex> hold(lock());
  *ppPrintTicket = nullptr;
  if (!ticket_)
    return kNotFound;
  return ShareOut(ticket_.get(), ppPrintTicket);
}

HRESULT FixedPagePart::SetPrintTicket(IPartPrintTicket* pPrintTicket) {
  ComRef<IPartPrintTicket> ticket = ComRef<IPartPrintTicket>::Share(pPrintTicket);
  std::lock_guard<std::mutex> hold(lock());
  std::swap(ticket_, ticket);
  return S_OK;
}

std::optional<size_t> FixedPagePart::FindLocked(const std::string& uri) const {
  const std::optional<std::string> resolved = part_name::Resolve(name(), uri);
  if (!resolved)
    return std::nullopt;
  const std::string key = part_name::Key(*resolved);
  for (size_t i = 0; i < resources_.size(); ++i) {
    if (part_name::Key(resources_[i].name) == key)
      return i;
  }
  return std::nullopt;
}

HRESULT FixedPagePart::GetPagePart(LPCWSTR uri, IUnknown** ppUnk) {
  if (uri == nullptr || ppUnk == nullptr)
    return E_POINTER;
  *ppUnk = nullptr;
  std::lock_guard<std::mutex> hold(lock());
  const std::optional<size_t> index = FindLocked(text::ToUtf8(uri));
  if (!index)
    return kNotFound;
  return ShareOut(resources_[*index].part.get(), ppUnk);
}

HRESULT FixedPagePart::GetWriteStream(IPrintWriteStream** ppWriteStream) {
  if (ppWriteStream == nullptr)
    return E_POINTER;
  NoteRewritten();
  *ppWriteStream = MakeComObject<WriteStream>(content()).Detach();
  return S_OK;
}

HRESULT FixedPagePart::SetPagePart(IUnknown* pUnk) {
  if (pUnk == nullptr)
    return E_POINTER;
  ComRef<IPartBase> base;
  RETURN_IF_FAILED(pUnk->QueryInterface(IID_IPartBase, base.ReceiveVoid()));
  // Only resources: pages, documents and tickets have places of their own.
  for (const IID* refused :
       {&IID_IFixedPage, &IID_IFixedDocument, &IID_IFixedDocumentSequence, &IID_IPartPrintTicket}) {
    ComRef<IUnknown> other;
    if (SUCCEEDED(pUnk->QueryInterface(*refused, other.ReceiveVoid())))
      return E_INVALIDARG;
  }
  BstrHolder uri;
  RETURN_IF_FAILED(base->GetUri(uri.Receive()));
  std::string name = uri.Utf8();
  if (!part_name::IsValid(name))
    return E_INVALIDARG;

  Resource added{std::move(name), ComRef<IUnknown>::Share(pUnk)};
  std::lock_guard<std::mutex> hold(lock());
  if (std::optional<size_t> index = FindLocked(added.name)) {
    std::swap(resources_[*index], added);  // the replaced part is released after the lock
  } else {
    resources_.push_back(std::move(added));
  }
  return S_OK;
}

HRESULT FixedPagePart::DeleteResource(LPCWSTR uri) {
  if (uri == nullptr)
    return E_POINTER;
  Resource removed;
  std::lock_guard<std::mutex> hold(lock());
  const std::optional<size_t> index = FindLocked(text::ToUtf8(uri));
  if (!index)
    return kNotFound;
  removed = std::move(resources_[*index]);
  resources_.erase(resources_.begin() + static_cast<std::ptrdiff_t>(*index));
  return S_OK;
}

HRESULT FixedPagePart::GetXpsPartIterator(IXpsPartIterator** pXpsPartIt) {
  if (pXpsPartIt == nullptr)
    return E_POINTER;
  std::vector<PartIterator::Entry> entries;
  {
    std::lock_guard<std::mutex> hold(lock());
    entries.reserve(resources_.size());
    for (const Resource& resource : resources_)
      entries.emplace_back(resource.name, resource.part);
  }
  *pXpsPartIt = MakeComObject<PartIterator>(std::move(entries)).Detach();
  return S_OK;
}
