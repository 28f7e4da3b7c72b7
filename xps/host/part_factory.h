// Makes the part objects filters receive: from the input package, with the content
// of a part shared by every object that stands for it (a font that many pages
// require is one part), and new empty parts for GetNewEmptyPart.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "xps/host/com_ref.h"
#include "xps/host/host_part.h"
#include "xps/host/package_reader.h"
#include "xps/host/part_content.h"
#include "xps/platform/pipeline/xps_document_interfaces.h"
#include "xps/platform/pipeline/xps_parts.h"

class PartFactory {
 public:
  // Told what went wrong when the content of an input part cannot be read, or that
  // of an input page be written anew.
  using FailureSink = std::function<void(const std::string& message, HRESULT code)>;

  PartFactory(std::shared_ptr<const PackageReader> reader, FailureSink onFailure);

  // A print ticket held in memory, under a name of its own.
  struct HeldTicket {
    std::string name;
    PartContent::BytesRef bytes;
  };

  // The package itself, with its thumbnail and core properties.
  ComRef<IXpsDocument> Package();
  // The sequence, with jobTicket in place of its own ticket when one is given.
  ComRef<IFixedDocumentSequence> Sequence(const std::optional<HeldTicket>& jobTicket);
  ComRef<IFixedDocument> Document(const PackageDocument& document);
  // The page with its markup, already read and checked.
  ComRef<IFixedPage> Page(const PackagePage& page, PartContent::BytesRef markup);

  // A new part of kind named name, with no content until its write stream is
  // closed; *object answers riid. onWriteFailure is told why its content cannot be
  // written, when that is the host's doing.
  static HRESULT NewPart(PartKind kind,
                         const std::string& name,
                         REFIID riid,
                         void** object,
                         IPrintWriteStream** stream,
                         PartContent::FailureSink onWriteFailure = {});

 private:
  ComRef<IPartPrintTicket> Ticket(const std::optional<PackagePart>& ticket);
  ComRef<IUnknown> Resource(const PackagePart& resource);
  std::vector<HostAttachment> Attachments(const std::vector<AttachedPart>& attached);
  std::shared_ptr<PartContent> ContentOf(const PackagePart& part);

  std::shared_ptr<const PackageReader> reader_;
  FailureSink onFailure_;
  std::mutex lock_;
  // Content of the parts that live objects stand for, by part index; an entry
  // expires when the last object of its part is released. Expired entries are
  // swept out whenever the map has doubled since the last sweep, so it holds about
  // as many entries as there are live parts, however long the job.
  std::unordered_map<size_t, std::weak_ptr<PartContent>> shared_;
  size_t sweepAt_;
};
