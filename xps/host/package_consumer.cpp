/*
 * Takes the document tree a filter sends and writes it as a package, front to back. Tickets,
 * resources and pages are written as they arrive, through WriteOnce. A FixedDocument lists its
 * pages, so its markup waits until the next document or CloseSender; the sequence and the package
 * relationships wait for CloseSender. The sequence must come before a document, and a document
 * before its pages. The sending steps that write run inside Guard, which turns a HostError into an
 * HRESULT and refuses all later steps.
 */
#include "xps/host/package_consumer.h"

#include <algorithm>

#include "xps/host/bstr_holder.h"
#include "xps/host/host_error.h"
#include "xps/host/part_name.h"
#include "xps/host/text.h"
#include "xps/host/xps_names.h"

namespace {

// The markup of a part that lists others, a FixedDocumentSequence or FixedDocument,
// made piece by piece: eachSource calls its argument with each source in order and
// the entry that follows its Source attribute (empty for none).
using SourceSink = std::function<void(const std::string& source, const std::string& entry)>;
// The returned function hands the markup to its sink in pieces, so a long list is never joined
// into one string here. It keeps root and child as bare pointers, which suits string literals. The
// source is escaped, but a non-empty entry is written as it stands and has to close the child
// element itself.
std::function<void(const PackageWriter::Sink&)>
ListMarkup(const char* root, const char* child, std::function<void(const SourceSink&)> eachSource) {
  return [root, child, eachSource = std::move(eachSource)](const PackageWriter::Sink& write) {
    write(std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><") + root + " xmlns=\"" +
          xps_names::kXpsNamespace + "\">");
    eachSource([&](const std::string& source, const std::string& entry) {
      write(std::string("<") + child + " Source=\"" + text::XmlEscape(source) + "\"" +
            (entry.empty() ? "/>" : entry));
    });
    write(std::string("</") + root + ">");
  };
}

}  // namespace

// onFailure and onPage may be empty functions; both are tested before they are called.
PackageConsumer::PackageConsumer(std::unique_ptr<PackageWriter> writer,
                                 FailureSink onFailure,
                                 ProgressSink onPage,
                                 FailureSink onPartWriteFailure)
    : writer_(std::move(writer)),
      onFailure_(std::move(onFailure)),
      onPage_(std::move(onPage)),
      names_(std::move(onPartWriteFailure)) {}

HRESULT PackageConsumer::QueryInterface(REFIID riid, void** ppv) {
  return QueryAmong<IXpsDocumentConsumer>(riid, ppv);
}

HRESULT PackageConsumer::Guard(const std::function<void()>& step) {
  // After a failed write the archive is unusable: refuse everything after it.
  if (abandoned_)
    return E_ABORT;
  if (failed_ || complete_)
    return E_UNEXPECTED;
  try {
    step();
    return S_OK;
  } catch (const HostError& error) {
    // Set before the callback runs, so that a failure is reported once and any step after it gets
    // E_UNEXPECTED.
    failed_ = true;
    if (onFailure_)
      onFailure_(std::string("output: ") + error.what(), error.code());
    return error.code();
  } catch (const std::bad_alloc&) {
    failed_ = true;
    if (onFailure_)
      onFailure_("output: out of memory", E_OUTOFMEMORY);
    return E_OUTOFMEMORY;
  }
}

// Name, content and attachments are read through IHostPart, so a null or foreign object has to be
// stopped here, before anything of it is written.
ComRef<IHostPart> PackageConsumer::HostPartOf(IUnknown* part, const char* what) {
  if (part == nullptr)
    throw HostError(std::string("a null ") + what + " was sent", E_POINTER);
  ComRef<IHostPart> host;
  if (FAILED(part->QueryInterface(IID_IHostPart, host.ReceiveVoid())) || !host) {
    throw HostError(std::string("a ") + what + " that the pipeline did not make was sent",
                    E_INVALIDARG);
  }
  return host;
}

// Returns the part's name whether or not it wrote anything, so a caller can link to it either way.
// For a part already in the package, the links passed in are dropped with the content.
std::string PackageConsumer::WriteOnce(IUnknown* part,
                                       const char* what,
                                       std::vector<PackageWriter::Link> links) {
  ComRef<IHostPart> host = HostPartOf(part, what);
  const std::string name = host->Name();
  // A part already in the package (a font many pages share, a page sent twice) is
  // the one written first: a name stands for one part.
  if (writer_->IsWritten(name))
    return name;
  std::shared_ptr<PartContent> content = host->Content();
  if (!content->IsWritten()) {
    throw HostError(
        std::string("the ") + what + " " + name + " was sent before its write stream was closed",
        E_UNEXPECTED);
  }
  PartContent::BytesRef bytes;
  const HRESULT read = content->Snapshot(&bytes);
  if (FAILED(read))
    throw HostError("cannot read " + name, read);
  writer_->WritePart(name, host->ContentType(), *bytes, host->Compression());
  writer_->WriteRelationships(name, links);
  return name;
}

// An attachment is written with no relationships of its own; the link to it is added to the
// owner's list, which the caller writes later.
void PackageConsumer::WriteAttachments(const std::vector<HostAttachment>& attachments,
                                       std::vector<PackageWriter::Link>& links) {
  for (const HostAttachment& attachment : attachments)
    links.push_back({attachment.relationship, WriteOnce(attachment.part.get(), "part", {})});
}

template <class T>
std::optional<std::string> PackageConsumer::WriteTicketOf(T* part) {
  ComRef<IPartPrintTicket> ticket;
  const HRESULT found = part->GetPrintTicket(ticket.Receive());
  // Having no ticket is normal and comes in two forms: the not-found code, or success with a null
  // pointer. Any other failure code throws.
  if (found == HRESULT_FROM_WIN32(ERROR_NOT_FOUND) || (SUCCEEDED(found) && !ticket)) {
    return std::nullopt;
  }
  if (FAILED(found))
    throw HostError("cannot get a print ticket", found);
  return WriteOnce(ticket.get(), "print ticket", {});
}

HRESULT PackageConsumer::SendXpsUnknown(IUnknown* pUnknown) {
  // The reader makes no such parts and the package has no place for them.
  return pUnknown == nullptr ? E_POINTER : S_OK;
}

HRESULT PackageConsumer::SendXpsDocument(IXpsDocument* package) {
  if (package == nullptr)
    return E_POINTER;
  return Guard([&] {
    // The same object sent again does nothing. Comparing addresses is enough, because package_
    // holds a reference and the address cannot be reused meanwhile.
    if (package_) {
      if (package_.get() != package)
        throw HostError("a second XPS document was sent", E_UNEXPECTED);
      return;
    }
    package_ = ComRef<IXpsDocument>::Share(package);
    ComRef<IPartThumbnail> thumbnail;
    const HRESULT found = package->GetThumbnail(thumbnail.Receive());
    if (FAILED(found) && found != HRESULT_FROM_WIN32(ERROR_NOT_FOUND))
      throw HostError("cannot get the thumbnail of the package", found);
    if (thumbnail) {
      // Only collected here: the links of the package itself are written by FinishPackage, under
      // "/".
      packageLinks_.push_back(
          {xps_names::kThumbnailRelationship, WriteOnce(thumbnail.get(), "thumbnail", {})});
    }
    // A package object of the host's own carries the package's core properties.
    if (ComRef<IHostPackage> own = ComRef<IUnknown>::Share(package).Query<IHostPackage>())
      WriteAttachments(own->Attachments(), packageLinks_);
  });
}

HRESULT PackageConsumer::SendFixedDocumentSequence(IFixedDocumentSequence* sequence) {
  return Guard([&] {
    ComRef<IHostPart> host = HostPartOf(sequence, "FixedDocumentSequence");
    const std::string name = host->Name();
    // Names are compared by their key, so the same sequence may be sent again. A ticket it then
    // brings replaces the earlier one; without one, the earlier ticket stays.
    if (sequence_ && part_name::Key(*sequence_) != part_name::Key(name)) {
      throw HostError("a second FixedDocumentSequence, " + name + ", was sent", E_UNEXPECTED);
    }
    sequence_ = name;
    if (std::optional<std::string> ticket = WriteTicketOf(sequence))
      sequenceTicket_ = ticket;
  });
}

HRESULT PackageConsumer::SendFixedDocument(IFixedDocument* document) {
  return Guard([&] {
    ComRef<IHostPart> host = HostPartOf(document, "FixedDocument");
    if (!sequence_)
      throw HostError("a FixedDocument was sent before the sequence", E_UNEXPECTED);
    // A new document is the sign that the one before has all its pages. This comes before the
    // check for duplicates, so that the document just finished is already in documents_ when its
    // name is looked up.
    FinishDocument();
    const std::string name = host->Name();
    if (writer_->IsWritten(name) || std::count(documents_.begin(), documents_.end(), name) > 0) {
      throw HostError("the FixedDocument " + name + " was sent twice", E_UNEXPECTED);
    }
    document_.emplace();
    document_->name = name;
    if (std::optional<std::string> ticket = WriteTicketOf(document))
      document_->links.push_back({xps_names::kPrintTicketRelationship, *ticket});
    WriteAttachments(host->Attachments(), document_->links);
    names_.NoteDocumentFolder(name);
  });
}

HRESULT PackageConsumer::SendFixedPage(IFixedPage* page) {
  return Guard([&] { WritePage(page); });
}

// Everything the page refers to is written before the page, because WriteOnce writes a part
// together with its links and the list must be complete by then. A page sent twice is written
// once, but it is listed and counted each time.
void PackageConsumer::WritePage(IFixedPage* page) {
  ComRef<IHostPart> host = HostPartOf(page, "FixedPage");
  if (!document_)
    throw HostError("a FixedPage was sent before any FixedDocument", E_UNEXPECTED);
  std::vector<PackageWriter::Link> links;
  if (std::optional<std::string> ticket = WriteTicketOf(page)) {
    links.push_back({xps_names::kPrintTicketRelationship, *ticket});
  }
  ComRef<IXpsPartIterator> walk;
  const HRESULT walked = page->GetXpsPartIterator(walk.Receive());
  if (FAILED(walked) || !walk)
    throw HostError("cannot walk the resources of " + host->Name(), walked);
  for (walk->Reset(); !walk->IsDone(); walk->Next()) {
    BstrHolder uri;
    ComRef<IUnknown> resource;
    const HRESULT current = walk->Current(uri.Receive(), resource.Receive());
    if (FAILED(current))
      throw HostError("cannot walk the resources of " + host->Name(), current);
    // A restricted font stays restricted where the input said so, on the page and on
    // the document that holds it: the relationship tells the device.
    const FontMarks marks = HostPartOf(resource.get(), "resource")->MarksOfFont();
    const std::string name = WriteOnce(resource.get(), "resource", {});
    if (marks.PageRequires())
      links.push_back({xps_names::kRequiredResource, name});
    if (marks.PageRestricts())
      links.push_back({xps_names::kRestrictedFont, name});
    // The set lets a font through once per document, so a restricted font used on 500 pages gives
    // the document one link, not 500.
    if (marks.restrictedByDocument && document_->restrictedSeen.Insert(NameDigest::Of(name)))
      document_->restrictedFonts.Append(name);
  }
  WriteAttachments(host->Attachments(), links);
  const std::string name = WriteOnce(page, "FixedPage", std::move(links));
  names_.NotePageFolder(name);
  // Pages and entries grow in step, an empty entry included, because FinishDocument pairs them by
  // position.
  document_->pages.Append(name);
  document_->entries.Append(host->ListEntry());
  ++pagesWritten_;
  if (onPage_)
    onPage_(pagesWritten_, name);
}

void PackageConsumer::FinishDocument() {
  // Nothing is open before the first document, and this is no error.
  if (!document_)
    return;
  // Moved out and reset first, so document_ is empty even if a step below throws.
  Document document = std::move(*document_);
  document_.reset();
  if (document.pages.empty()) {
    throw HostError("the FixedDocument " + document.name + " was sent without pages", E_UNEXPECTED);
  }
  writer_->WritePart(document.name, xps_names::kDocumentType,
                     ListMarkup("FixedDocument", "PageContent",
                                [&document](const SourceSink& onSource) {
                                  NameList::Reader entries(document.entries);
                                  std::string entry;
                                  document.pages.ForEach([&](const std::string& page) {
                                    // One entry is read for each page; the two lists have the same
                                    // length, so the result needs no test.
                                    entries.Next(&entry);
                                    onSource(page, entry);
                                  });
                                }),
                     Compression_Normal);
  // These links could not be written earlier: any page up to the last may add a font.
  document.restrictedFonts.ForEach([&document](const std::string& font) {
    document.links.push_back({xps_names::kRestrictedFont, font});
  });
  writer_->WriteRelationships(document.name, document.links);
  // The order of documents_ becomes the order of the references in the sequence.
  documents_.push_back(document.name);
}

void PackageConsumer::FinishPackage() {
  // The last document has no successor to close it, and it must be in documents_ before the
  // sequence is listed.
  FinishDocument();
  if (!sequence_)
    throw HostError("no FixedDocumentSequence was sent", E_UNEXPECTED);
  if (documents_.empty())
    throw HostError("no FixedDocument was sent", E_UNEXPECTED);
  writer_->WritePart(*sequence_, xps_names::kSequenceType,
                     ListMarkup("FixedDocumentSequence", "DocumentReference",
                                [this](const SourceSink& onSource) {
                                  for (const std::string& document : documents_)
                                    onSource(document, std::string());
                                }),
                     Compression_Normal);
  std::vector<PackageWriter::Link> links;
  if (sequenceTicket_)
    links.push_back({xps_names::kPrintTicketRelationship, *sequenceTicket_});
  writer_->WriteRelationships(*sequence_, links);
  // The link to the sequence comes first, then the thumbnail and the package's attachments.
  std::vector<PackageWriter::Link> root = {{xps_names::kFixedRepresentation, *sequence_}};
  root.insert(root.end(), packageLinks_.begin(), packageLinks_.end());
  writer_->WriteRelationships("/", root);
  writer_->Finish();
}

// complete_ is set only after success, and from then on Guard answers a second close or a late
// part with E_UNEXPECTED.
HRESULT PackageConsumer::CloseSender() {
  const HRESULT result = Guard([&] { FinishPackage(); });
  if (SUCCEEDED(result))
    complete_ = true;
  return result;
}

// Runs outside Guard, so a failure returned here does not set failed_ and later sends are not
// refused because of it.
HRESULT PackageConsumer::GetNewEmptyPart(LPCWSTR uri,
                                         REFIID riid,
                                         void** ppNewObject,
                                         IPrintWriteStream** ppWriteStream) {
  // Names the writer has written (a resource of a page sent) are taken too.
  return names_.NewEmptyPart(uri, riid, ppNewObject, ppWriteStream,
                             [this](const std::string& name) { return writer_->IsWritten(name); });
}
