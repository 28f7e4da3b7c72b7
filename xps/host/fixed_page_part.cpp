/*
 * Gives filters access to a page's ticket, resources and content. The ticket and the resource list
 * are read and changed under the lock of the base class, and references that a call displaces are
 * released once that lock is free. Resources are found by a key made from the resolved name, so
 * relative and absolute uris reach the same entry.
 */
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
  // Declared before the guard, so it is destroyed after it: the swap leaves the old ticket here,
  // and its release, which may run a filter's code, happens without the lock.
  ComRef<IPartPrintTicket> ticket = ComRef<IPartPrintTicket>::Share(pPrintTicket);
  std::lock_guard<std::mutex> hold(lock());
  std::swap(ticket_, ticket);
  return S_OK;
}

// The page's own name is the base: for /Documents/1/Pages/1.fpage, ../Resources/a.png means
// /Documents/1/Resources/a.png.
std::optional<std::string> FixedPagePart::KeyOf(const std::string& uri) const {
  const std::optional<std::string> resolved = part_name::Resolve(name(), uri);
  if (!resolved)
    return std::nullopt;
  return part_name::Key(*resolved);
}

HRESULT FixedPagePart::GetPagePart(LPCWSTR uri, IUnknown** ppUnk) {
  if (uri == nullptr || ppUnk == nullptr)
    return E_POINTER;
  *ppUnk = nullptr;
  const std::optional<std::string> key = KeyOf(text::ToUtf8(uri));
  std::lock_guard<std::mutex> hold(lock());
  // A uri that cannot be resolved and a resource the page does not have give the same answer, not
  // found.
  const Resource* found = key ? resources_.Find(*key) : nullptr;
  if (found == nullptr)
    return kNotFound;
  return ShareOut(found->part.get(), ppUnk);
}

HRESULT FixedPagePart::GetWriteStream(IPrintWriteStream** ppWriteStream) {
  if (ppWriteStream == nullptr)
    return E_POINTER;
  // Comes before the stream is handed out, because what the package recorded about the old content
  // no longer holds once a filter can write.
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
    // Holds the reference that a successful QueryInterface returns, so it is released on the
    // refusal too.
    ComRef<IUnknown> other;
    if (SUCCEEDED(pUnk->QueryInterface(*refused, other.ReceiveVoid())))
      return E_INVALIDARG;
  }
  BstrHolder uri;
  // The part is asked for its name before the lock is taken, so a part that calls back into this
  // page does not deadlock.
  RETURN_IF_FAILED(base->GetUri(uri.Receive()));
  std::string name = uri.Utf8();
  if (!part_name::IsValid(name))
    return E_INVALIDARG;

  Resource replaced;  // released after the lock
  std::lock_guard<std::mutex> hold(lock());
  replaced = resources_.Attach({std::move(name), ComRef<IUnknown>::Share(pUnk)});
  return S_OK;
}

HRESULT FixedPagePart::DeleteResource(LPCWSTR uri) {
  if (uri == nullptr)
    return E_POINTER;
  const std::optional<std::string> key = KeyOf(text::ToUtf8(uri));
  std::optional<Resource> removed;  // released after the lock
  std::lock_guard<std::mutex> hold(lock());
  if (key)
    removed = resources_.Remove(*key);
  return removed ? S_OK : kNotFound;
}

HRESULT FixedPagePart::GetXpsPartIterator(IXpsPartIterator** pXpsPartIt) {
  if (pXpsPartIt == nullptr)
    return E_POINTER;
  std::vector<PartIterator::Entry> entries;
  {
    std::lock_guard<std::mutex> hold(lock());
    // The iterator gets the list as it is now; resources set or deleted later do not change a walk
    // already begun.
    entries = resources_.Entries();
  }
  *pXpsPartIt = MakeComObject<PartIterator>(std::move(entries)).Detach();
  return S_OK;
}
