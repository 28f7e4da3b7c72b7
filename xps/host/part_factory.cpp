/*
 * Turns what the package reader found into the COM objects that filters receive. Package,
 * Sequence, Document and Page build the objects with their tickets, resources and attachments,
 * while NewPart makes an unwritten part together with its write stream. Most content comes through
 * ContentOf, which lets objects for the same package part share one PartContent and leaves the
 * loading until somebody reads. Page markup and a job ticket arrive as bytes already held and
 * bypass that map.
 */
#include "xps/host/part_factory.h"

#include <algorithm>
#include <iterator>

#include "xps/host/com_object.h"
#include "xps/host/fixed_page_part.h"
#include "xps/host/font_part.h"
#include "xps/host/host_error.h"
#include "xps/host/image_part.h"
#include "xps/host/part_object.h"
#include "xps/host/ticketed_part.h"
#include "xps/host/write_stream.h"
#include "xps/host/xps_document_part.h"
#include "xps/host/xps_names.h"

namespace {

// Entries of the shared-content map before its first sweep.
constexpr size_t kFirstSweep = 64;

// The object for a part of kind over content, as IUnknown.
ComRef<IUnknown> MakePart(PartKind kind,
                          const std::string& name,
                          const std::string& contentType,
                          std::shared_ptr<PartContent> content,
                          FontMarks fontMarks = {}) {
  // Sequences, documents and pages made here start without a ticket, and pages without resources,
  // as suits a new part from NewPart. Sequence, Document and Page construct theirs directly
  // because they have these to pass in.
  switch (kind) {
    case PartKind::kFixedDocumentSequence:
      return ComRef<IUnknown>::Adopt(
          MakeComObject<FixedDocumentSequencePart>(kind, name, contentType, std::move(content),
                                                   ComRef<IPartPrintTicket>())
              .Detach());
    case PartKind::kFixedDocument:
      return ComRef<IUnknown>::Adopt(MakeComObject<FixedDocumentPart>(kind, name, contentType,
                                                                      std::move(content),
                                                                      ComRef<IPartPrintTicket>())
                                         .Detach());
    case PartKind::kFixedPage:
      return ComRef<IUnknown>::Adopt(
          MakeComObject<FixedPagePart>(name, std::move(content), ComRef<IPartPrintTicket>(),
                                       std::vector<FixedPagePart::Resource>())
              .Detach());
    case PartKind::kPrintTicket:
      return ComRef<IUnknown>::Adopt(
          MakeComObject<PrintTicketPart>(kind, name, contentType, std::move(content)).Detach());
    case PartKind::kFont:
      return ComRef<IUnknown>::Adopt(
          MakeComObject<FontPart>(name, contentType, std::move(content), fontMarks).Detach());
    case PartKind::kImage:
      return ComRef<IUnknown>::Adopt(
          MakeComObject<ImagePart>(name, contentType, std::move(content)).Detach());
    case PartKind::kColorProfile:
      return ComRef<IUnknown>::Adopt(
          MakeComObject<ColorProfilePart>(kind, name, contentType, std::move(content)).Detach());
    case PartKind::kResourceDictionary:
      return ComRef<IUnknown>::Adopt(
          MakeComObject<ResourceDictionaryPart>(kind, name, contentType, std::move(content))
              .Detach());
    case PartKind::kThumbnail:
      return ComRef<IUnknown>::Adopt(
          MakeComObject<ThumbnailPart>(kind, name, contentType, std::move(content)).Detach());
    case PartKind::kOther:
      break;
  }
  // Reached for kOther, which leaves the switch by its break.
  return ComRef<IUnknown>::Adopt(
      MakeComObject<OtherResourcePart>(kind, name, contentType, std::move(content)).Detach());
}

}  // namespace

PartFactory::PartFactory(std::shared_ptr<const PackageReader> reader, FailureSink onFailure)
    : reader_(std::move(reader)), onFailure_(std::move(onFailure)), sweepAt_(kFirstSweep) {}

// A font that ten pages require gives ten part objects but one PartContent, as long as one of them
// is alive. The map holds weak pointers, so it does not keep content alive by itself.
std::shared_ptr<PartContent> PartFactory::ContentOf(const PackagePart& part) {
  std::lock_guard<std::mutex> hold(lock_);
  // An index not seen before gets an empty weak pointer here, whose lock gives null, so new and
  // expired entries take the same path below.
  std::weak_ptr<PartContent>& entry = shared_[part.index];
  if (std::shared_ptr<PartContent> live = entry.lock())
    return live;
  // The loader keeps the reader alive: a part may outlive the run that made it.
  auto loader = [reader = reader_, index = part.index, onFailure = onFailure_]() {
    // Runs when a Snapshot needs the bytes, after ContentOf has returned and without its lock. It
    // works on its own copies and not on the factory, which may be gone by then.
    try {
      return reader->ReadPart(index);
    } catch (const HostError& error) {
      // The sink gets the message as well as the code; the rethrown error reaches the reader of
      // the part only as the HRESULT that Snapshot makes of it.
      if (onFailure)
        onFailure(error.what(), error.code());
      throw;
    }
  };
  auto content = std::make_shared<PartContent>(loader);
  // Must come before the sweep, which would take a still empty entry for an expired one and erase
  // it.
  entry = content;
  if (shared_.size() >= sweepAt_) {
    for (auto it = shared_.begin(); it != shared_.end();)
      it = it->second.expired() ? shared_.erase(it) : std::next(it);
    // If 40 entries survive, the next sweep waits for 80; if 10 survive, it waits for 64. The map
    // must thus at least double between sweeps, which keeps their cost per added part small.
    sweepAt_ = std::max(kFirstSweep, 2 * shared_.size());
  }
  return content;
}

// Gives a null reference when the package has no ticket at this level.
ComRef<IPartPrintTicket> PartFactory::Ticket(const std::optional<PackagePart>& ticket) {
  if (!ticket)
    return {};
  return MakePart(PartKind::kPrintTicket, ticket->name, ticket->contentType, ContentOf(*ticket))
      .Query<IPartPrintTicket>();
}

// Makes a new object on each call, even for the same part; only the content behind it is shared.
// The font marks have an effect for kFont alone.
ComRef<IUnknown> PartFactory::Resource(const PackagePart& resource) {
  return MakePart(resource.kind, resource.name, resource.contentType, ContentOf(resource),
                  resource.fontMarks);
}

std::vector<HostAttachment> PartFactory::Attachments(const std::vector<AttachedPart>& attached) {
  std::vector<HostAttachment> attachments;
  attachments.reserve(attached.size());
  for (const AttachedPart& part : attached)
    attachments.push_back({part.relationship, Resource(part.part)});
  return attachments;
}

ComRef<IXpsDocument> PartFactory::Package() {
  ComRef<IPartThumbnail> thumbnail;
  std::vector<HostAttachment> kept;
  for (HostAttachment& attachment : Attachments(reader_->attached())) {
    // Once a thumbnail is found, further ones are dropped and do not join the kept attachments. If
    // the query gives null, the next thumbnail relationship is tried.
    if (attachment.relationship == xps_names::kThumbnailRelationship) {
      // The package has one thumbnail, the one IXpsDocument serves.
      if (!thumbnail)
        thumbnail = attachment.part.Query<IPartThumbnail>();
    } else {
      kept.push_back(std::move(attachment));
    }
  }
  return ComRef<IXpsDocument>::Adopt(
      MakeComObject<XpsDocumentPart>(std::move(thumbnail), std::move(kept)).Detach());
}

ComRef<IFixedDocumentSequence> PartFactory::Sequence(const std::optional<HeldTicket>& jobTicket) {
  const PackagePart& sequence = reader_->sequence();
  ComRef<IPartPrintTicket> ticket;
  // A job ticket takes the place of the sequence's own ticket from the package, which is then not
  // looked at. Its bytes are already held, so its content needs no loader.
  if (jobTicket) {
    ticket = MakePart(PartKind::kPrintTicket, jobTicket->name, xps_names::kPrintTicketType,
                      std::make_shared<PartContent>(jobTicket->bytes))
                 .Query<IPartPrintTicket>();
  } else {
    ticket = Ticket(reader_->sequenceTicket());
  }
  return ComRef<IFixedDocumentSequence>::Adopt(
      MakeComObject<FixedDocumentSequencePart>(PartKind::kFixedDocumentSequence, sequence.name,
                                               sequence.contentType, ContentOf(sequence),
                                               std::move(ticket))
          .Detach());
}

ComRef<IFixedDocument> PartFactory::Document(const PackageDocument& document) {
  // Held as the concrete class first, because Attach is called on it before the object is handed
  // out as IFixedDocument.
  ComRef<FixedDocumentPart> part = MakeComObject<FixedDocumentPart>(
      PartKind::kFixedDocument, document.document.name, document.document.contentType,
      ContentOf(document.document), Ticket(document.ticket));
  part->Attach(Attachments(document.attached), std::string());
  return ComRef<IFixedDocument>::Adopt(part.Detach());
}

ComRef<IFixedPage> PartFactory::Page(const PackagePage& page, PartContent::BytesRef markup) {
  std::vector<FixedPagePart::Resource> resources;
  resources.reserve(page.resources.size());
  for (const PackagePart& resource : page.resources) {
    // Each resource is listed under its name with an object of its own, while its content may be
    // shared with other pages through ContentOf.
    resources.push_back({resource.name, Resource(resource)});
  }
  ComRef<FixedPagePart> part = MakeComObject<FixedPagePart>(
      page.page.name, std::make_shared<PartContent>(std::move(markup), onFailure_),
      Ticket(page.ticket), std::move(resources));
  part->Attach(Attachments(page.attached), page.entry);
  return ComRef<IFixedPage>::Adopt(part.Detach());
}

HRESULT PartFactory::NewPart(PartKind kind,
                             const std::string& name,
                             REFIID riid,
                             void** object,
                             IPrintWriteStream** stream,
                             PartContent::FailureSink onWriteFailure) {
  // Both pointers are checked before either is cleared, so a call that gives E_POINTER leaves the
  // other one untouched.
  if (object == nullptr || stream == nullptr)
    return E_POINTER;
  *object = nullptr;
  *stream = nullptr;
  // The part and the stream share this content: what the stream stores on closing is what the part
  // then serves.
  std::shared_ptr<PartContent> content = PartContent::Unwritten(std::move(onWriteFailure));
  ComRef<IUnknown> part = MakePart(kind, name, part_kind::DefaultContentType(kind, name), content);
  // Comes before the stream is made, so an interface the part does not support ends the call with
  // no stream to release. On success the caller has a reference of its own, which outlasts the
  // local one.
  RETURN_IF_FAILED(part->QueryInterface(riid, object));
  *stream = MakeComObject<WriteStream>(std::move(content)).Detach();
  return S_OK;
}
