/*
 * Remembers the names of parts that have been passed on, so that a new part is not made under one
 * of them, and completes bare names with the folder of the current page or document. NoteSent
 * gathers the names that belong to a part; NameForNewPart and WasSent look names up. The set of
 * names and the two folders are shared state guarded by lock_, a mutex that one thread cannot take
 * twice.
 */
#include "xps/host/consumer_names.h"

#include <vector>

#include "xps/host/bstr_holder.h"
#include "xps/host/com_ref.h"
#include "xps/host/host_part.h"
#include "xps/host/part_factory.h"
#include "xps/host/part_name.h"
#include "xps/host/text.h"
#include "xps/platform/pipeline/xps_parts.h"

namespace {

// A null part or a failed call gives an empty name, which NoteName skips, so results can be passed
// on unchecked.
std::string UriOf(IPartBase* part) {
  BstrHolder uri;
  if (part == nullptr || FAILED(part->GetUri(uri.Receive())))
    return {};
  return uri.Utf8();
}

template <class T>
std::string TicketNameOf(T* part) {
  ComRef<IPartPrintTicket> ticket;
  if (FAILED(part->GetPrintTicket(ticket.Receive())) || !ticket)
    return {};
  return UriOf(ticket.get());
}

}  // namespace

HRESULT ConsumerNames::NameForNewPart(const std::string& requested, std::string* name) {
  if (requested.empty())
    return E_INVALIDARG;
  std::lock_guard<std::mutex> hold(lock_);
  if (requested[0] == '/') {
    *name = requested;
  } else {
    // A name without a leading slash must be a bare file name. With pagesFolder_ empty and
    // documentFolder_ "/Documents/1/", "a.png" becomes "/Documents/1/Pages/a.png"; the pieces are
    // joined as they are, so a folder has to end in a slash.
    if (requested.find('/') != std::string::npos)
      return E_INVALIDARG;
    *name = (pagesFolder_.empty() ? documentFolder_ + "Pages/" : pagesFolder_) + requested;
  }
  // The writer makes the relationship parts and the content types itself.
  if (!part_name::IsValid(*name) || part_name::IsRelationshipsPart(*name) ||
      part_name::Key(*name) == "/[content_types].xml") {
    return E_INVALIDARG;
  }
  if (sent_.Contains(NameDigest::Of(*name)))
    return kNameTaken;
  return S_OK;
}

HRESULT ConsumerNames::NewEmptyPart(LPCWSTR uri,
                                    REFIID riid,
                                    void** ppNewObject,
                                    IPrintWriteStream** ppWriteStream,
                                    const std::function<bool(const std::string&)>& isTaken) {
  if (uri == nullptr || ppNewObject == nullptr || ppWriteStream == nullptr)
    return E_POINTER;
  *ppNewObject = nullptr;
  *ppWriteStream = nullptr;
  PartKind kind;
  if (!part_kind::FromInterface(riid, &kind))
    return E_NOINTERFACE;
  std::string name;
  RETURN_IF_FAILED(NameForNewPart(text::ToUtf8(uri), &name));
  // NameForNewPart has released lock_ by now, so the callback may call WasSent without blocking
  // itself.
  if (isTaken && isTaken(name))
    return kNameTaken;
  return PartFactory::NewPart(kind, name, riid, ppNewObject, ppWriteStream, onWriteFailure_);
}

// The caller holds lock_.
void ConsumerNames::NoteName(const std::string& name) {
  if (!name.empty())
    sent_.Insert(NameDigest::Of(name));
}

void ConsumerNames::NoteSent(IUnknown* part) {
  if (part == nullptr)
    return;
  std::string own;
  std::string ticket;
  std::vector<std::string> resources;
  bool isDocument = false;
  bool isPage = false;
  // The page, document and sequence interfaces are IPartBase too, so the general query comes after
  // them; asked first, it could claim a page and leave out its ticket and resources.
  if (auto page = ComRef<IUnknown>::Share(part).Query<IFixedPage>()) {
    isPage = true;
    own = UriOf(page.get());
    ticket = TicketNameOf(page.get());
    ComRef<IXpsPartIterator> walk;
    if (SUCCEEDED(page->GetXpsPartIterator(walk.Receive())) && walk) {
      for (walk->Reset(); !walk->IsDone(); walk->Next()) {
        BstrHolder uri;
        ComRef<IUnknown> resource;
        if (SUCCEEDED(walk->Current(uri.Receive(), resource.Receive())))
          resources.push_back(uri.Utf8());
      }
    }
  } else if (auto document = ComRef<IUnknown>::Share(part).Query<IFixedDocument>()) {
    isDocument = true;
    own = UriOf(document.get());
    ticket = TicketNameOf(document.get());
  } else if (auto sequence = ComRef<IUnknown>::Share(part).Query<IFixedDocumentSequence>()) {
    own = UriOf(sequence.get());
    ticket = TicketNameOf(sequence.get());
  } else if (auto other = ComRef<IUnknown>::Share(part).Query<IPartBase>()) {
    own = UriOf(other.get());
  } else if (auto package = ComRef<IUnknown>::Share(part).Query<IXpsDocument>()) {
    ComRef<IPartThumbnail> thumbnail;
    if (SUCCEEDED(package->GetThumbnail(thumbnail.Receive())) && thumbnail)
      resources.push_back(UriOf(thumbnail.get()));
    // This own is the package interface and hides the string of the same name, which stays empty
    // for a package; its names travel through resources alone.
    if (auto own = package.Query<IHostPackage>()) {
      for (const HostAttachment& attachment : own->Attachments())
        resources.push_back(UriOf(attachment.part.Query<IPartBase>().get()));
    }
  }
  // The parts the host keeps with a part of its own are taken names too.
  if (auto host = ComRef<IUnknown>::Share(part).Query<IHostPart>()) {
    for (const HostAttachment& attachment : host->Attachments())
      resources.push_back(UriOf(attachment.part.Query<IPartBase>().get()));
  }

  // Taken only now, so that none of the calls into the part run under the lock.
  std::lock_guard<std::mutex> hold(lock_);
  NoteName(own);
  NoteName(ticket);
  for (const std::string& resource : resources)
    NoteName(resource);
  // A new document drops the page folder of the one before, so bare names go to its own "Pages/"
  // folder until one of its pages is noted.
  if (isDocument && !own.empty()) {
    documentFolder_ = part_name::Folder(own);
    pagesFolder_.clear();
  }
  if (isPage && !own.empty())
    pagesFolder_ = part_name::Folder(own);
}

// Sets the folders for bare names without recording the document as sent.
void ConsumerNames::NoteDocumentFolder(const std::string& document) {
  std::lock_guard<std::mutex> hold(lock_);
  documentFolder_ = part_name::Folder(document);
  pagesFolder_.clear();
}

void ConsumerNames::NotePageFolder(const std::string& page) {
  std::lock_guard<std::mutex> hold(lock_);
  pagesFolder_ = part_name::Folder(page);
}

bool ConsumerNames::WasSent(const std::string& name) {
  std::lock_guard<std::mutex> hold(lock_);
  return sent_.Contains(NameDigest::Of(name));
}
