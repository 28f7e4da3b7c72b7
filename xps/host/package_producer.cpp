/*
 * Pushes one whole package into a consumer, part by part. Run wraps SendAll and turns its
 * exceptions into HRESULTs, while SendAll reads each document and page from the shared reader, has
 * factory_ wrap it as a pipeline interface and sends it before reading the next. A failing HRESULT
 * from the consumer is returned at once, without a message to the sink and without CloseSender, so
 * the consumer is closed only after a full walk.
 */
#include "xps/host/package_producer.h"

#include "xps/host/com_object.h"
#include "xps/host/host_error.h"

PackageProducer::PackageProducer(std::shared_ptr<const PackageReader> reader,
                                 FailureSink onFailure,
                                 ProgressReporter* progress,
                                 std::optional<PartFactory::HeldTicket> jobTicket)
    : reader_(reader),
      onFailure_(onFailure),
      progress_(progress),
      jobTicket_(std::move(jobTicket)),
      factory_(reader, onFailure) {}

void PackageProducer::Report(const std::string& what, const std::string& name) {
  if (progress_ != nullptr)
    progress_->Report("in", what, name);
}

HRESULT PackageProducer::Run(IXpsDocumentConsumer* consumer) {
  try {
    return SendAll(consumer);
  } catch (const HostError& error) {
    if (onFailure_)
      onFailure_(error.what(), error.code());
    return error.code();
  } catch (const std::bad_alloc&) {
    if (onFailure_)
      onFailure_("out of memory", E_OUTOFMEMORY);
    return E_OUTOFMEMORY;
  }
}

HRESULT PackageProducer::SendAll(IXpsDocumentConsumer* consumer) {
  ComRef<IXpsDocument> package = factory_.Package();
  RETURN_IF_FAILED(consumer->SendXpsDocument(package.get()));
  package.Reset();

  Report("FixedDocumentSequence", reader_->sequence().name);
  RETURN_IF_FAILED(consumer->SendFixedDocumentSequence(factory_.Sequence(jobTicket_).get()));
  size_t pageNumber = 0;
  for (size_t i = 0; i < reader_->documentCount(); ++i) {
    const PackageDocument document = reader_->ReadDocument(i);
    Report("FixedDocument", document.document.name);
    RETURN_IF_FAILED(consumer->SendFixedDocument(factory_.Document(document).get()));
    NameList::Reader entries(document.entries);
    for (uint32_t index : document.pages) {
      const PackagePart page = reader_->Page(index);
      PackagePage parts = reader_->ReadPage(page);
      // One entry is taken per page, in step with document.pages; a skipped call would give the
      // later pages the wrong entries.
      entries.Next(&parts.entry);
      PartContent::BytesRef markup = reader_->ReadPageMarkup(parts);
      // Marking has to follow ReadPageMarkup, which may add fonts that only the markup names;
      // marked earlier, those would miss the document's restriction.
      document.MarkRestrictedFonts(parts);
      Report("FixedPage " + std::to_string(++pageNumber), page.name);
      RETURN_IF_FAILED(consumer->SendFixedPage(factory_.Page(parts, std::move(markup)).get()));
    }
  }
  return consumer->CloseSender();
}
