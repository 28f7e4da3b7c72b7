// The writer of the last filter (or of the reader, when there is no filter): puts
// the parts it is sent into the output package, in the order sent. Each page is
// written with its print ticket and resources (each resource once, however many
// pages require it) and its relationships; each FixedDocument is rebuilt from the
// pages sent after it; the sequence, the package relationships and the content
// types follow on CloseSender.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "xps/host/com_object.h"
#include "xps/host/consumer_names.h"
#include "xps/host/host_part.h"
#include "xps/host/name_digest_set.h"
#include "xps/host/name_list.h"
#include "xps/host/package_writer.h"
#include "xps/platform/pipeline/xps_document_interfaces.h"

class PackageConsumer : public ComObject<IXpsDocumentConsumer> {
 public:
  // Told what went wrong when a part cannot be written; the HRESULT also goes back
  // to the sender.
  using FailureSink = std::function<void(const std::string& message, HRESULT code)>;
  // Told of each page written, with its number in the output.
  using ProgressSink = std::function<void(size_t page, const std::string& name)>;

  // onPartWriteFailure is told why the content of a part made here cannot be written
  // (see ConsumerNames).
  PackageConsumer(std::unique_ptr<PackageWriter> writer,
                  FailureSink onFailure,
                  ProgressSink onPage,
                  FailureSink onPartWriteFailure = {});

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  HRESULT SendXpsUnknown(IUnknown* pUnknown) override;
  HRESULT SendXpsDocument(IXpsDocument* pIXpsDocument) override;
  HRESULT SendFixedDocumentSequence(IFixedDocumentSequence* pIFixedDocumentSequence) override;
  HRESULT SendFixedDocument(IFixedDocument* pIFixedDocument) override;
  HRESULT SendFixedPage(IFixedPage* pIFixedPage) override;
  HRESULT CloseSender() override;
  HRESULT GetNewEmptyPart(LPCWSTR uri,
                          REFIID riid,
                          void** ppNewObject,
                          IPrintWriteStream** ppWriteStream) override;

  // True once CloseSender has written a complete package.
  bool complete() const { return complete_; }
  // The run has ended: every later call fails at once, and nothing more is written.
  void Abandon() { abandoned_ = true; }

 private:
  struct Document {
    std::string name;
    std::vector<PackageWriter::Link> links;  // its ticket and the parts kept with it
    NameList pages;
    NameList entries;  // each page's entry (IHostPart::ListEntry), in the order of pages
    // The fonts its pages hold that the input's documents mark restricted, each once.
    NameList restrictedFonts;
    NameDigestSet restrictedSeen;
  };

  // Runs a step; a HostError becomes the HRESULT, with the message to the sink.
  HRESULT Guard(const std::function<void()>& step);
  // The part behind an interface, as the host made it; HostError for another.
  ComRef<IHostPart> HostPartOf(IUnknown* part, const char* what);
  // Writes a part (once) and answers its name.
  std::string WriteOnce(IUnknown* part, const char* what, std::vector<PackageWriter::Link> links);
  // Writes the parts kept with a part (each once) and adds their links.
  void WriteAttachments(const std::vector<HostAttachment>& attachments,
                        std::vector<PackageWriter::Link>& links);
  template <class T>
  std::optional<std::string> WriteTicketOf(T* part);
  void WritePage(IFixedPage* page);
  void FinishDocument();
  void FinishPackage();

  std::unique_ptr<PackageWriter> writer_;
  FailureSink onFailure_;
  ProgressSink onPage_;
  ConsumerNames names_;
  ComRef<IXpsDocument> package_;
  std::vector<PackageWriter::Link> packageLinks_;  // the thumbnail and core properties
  std::optional<std::string> sequence_;
  std::optional<std::string> sequenceTicket_;
  std::optional<Document> document_;
  std::vector<std::string> documents_;
  size_t pagesWritten_ = 0;
  bool failed_ = false;
  std::atomic<bool> complete_{false};
  std::atomic<bool> abandoned_{false};
};
