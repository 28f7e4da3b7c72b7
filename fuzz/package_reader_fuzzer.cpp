// Fuzz target: the pipeline host's package reader and the parts it hands to a filter.
//
// Input: the bytes of a package. They are written to a temporary file (the reader opens a
// path), the package is opened and checked as xpspipe does, every part of the package is
// read, and then every part the producer sends is walked as a filter would: the content
// of each part, its print ticket and, for a page, each resource it requires.
//
// A package the reader refuses must be refused with a HostError; nothing else may escape.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "tests/support/part_content.h"
#include "tests/support/recording_consumer.h"
#include "xps/host/host_error.h"
#include "xps/host/package_producer.h"
#include "xps/host/package_reader.h"

namespace {

// One file per fuzzing process, rewritten for every input and removed at exit.
class InputFile {
 public:
  InputFile() {
    const char* folder = std::getenv("TMPDIR");
    path_ = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") +
            "/xps-fuzz-package-XXXXXX";
    const int fd = mkstemp(path_.data());
    if (fd < 0) {
      std::perror("mkstemp");
      std::abort();
    }
    close(fd);
  }
  ~InputFile() { unlink(path_.c_str()); }

  const std::string& Write(const uint8_t* data, size_t size) {
    const int fd = open(path_.c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0)
      std::abort();
    for (size_t done = 0; done < size;) {
      const ssize_t n = write(fd, data + done, size - done);
      if (n <= 0)
        std::abort();
      done += static_cast<size_t>(n);
    }
    close(fd);
    return path_;
  }

 private:
  std::string path_;
};

template <class Part>
void ReadTicketOf(Part* part) {
  xps_test::ComRef<IPartPrintTicket> ticket;
  if (SUCCEEDED(part->GetPrintTicket(ticket.Put())) && ticket)
    xps_test::PartContent(ticket.get());
}

void WalkResources(IFixedPage* page) {
  xps_test::ComRef<IXpsPartIterator> resources;
  if (FAILED(page->GetXpsPartIterator(resources.Put())) || !resources)
    return;
  for (resources->Reset(); !resources->IsDone(); resources->Next()) {
    BSTR uri = nullptr;
    xps_test::ComRef<IUnknown> resource;
    if (FAILED(resources->Current(&uri, resource.Put())))
      break;
    xps_test::PartContent(resource.get());
    if (xps_test::ComRef<IPartImage> image = resource.As<IPartImage>()) {
      BSTR type = nullptr;
      if (SUCCEEDED(image->GetImageProperties(&type)))
        SysFreeString(type);
    }
    if (xps_test::ComRef<IPartFont> font = resource.As<IPartFont>()) {
      BSTR type = nullptr;
      EXpsFontOptions options = Font_Normal;
      if (SUCCEEDED(font->GetFontProperties(&type, &options)))
        SysFreeString(type);
    }
    // The same resource looked up by its name.
    xps_test::ComRef<IUnknown> again;
    if (uri != nullptr)
      page->GetPagePart(uri, again.Put());
    SysFreeString(uri);
  }
}

void WalkSent(const xps_test::SentPart& sent) {
  xps_test::PartContent(sent.part.get());
  if (xps_test::ComRef<IFixedDocumentSequence> sequence = sent.part.As<IFixedDocumentSequence>())
    ReadTicketOf(sequence.get());
  if (xps_test::ComRef<IFixedDocument> document = sent.part.As<IFixedDocument>())
    ReadTicketOf(document.get());
  if (xps_test::ComRef<IFixedPage> page = sent.part.As<IFixedPage>()) {
    ReadTicketOf(page.get());
    WalkResources(page.get());
  }
}

void Walk(const std::string& path) {
  auto reader = std::make_shared<PackageReader>(path);
  reader->Validate();
  for (size_t part = 0; part < reader->partCount(); ++part)
    reader->ReadPart(part);

  xps_test::ComRef<xps_test::RecordingConsumer> consumer = xps_test::RecordingConsumer::Create();
  PackageProducer producer(
      reader, [](const std::string&, HRESULT) {}, nullptr);
  producer.Run(consumer.get());
  for (const xps_test::SentPart& sent : consumer->sent())
    WalkSent(sent);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static InputFile file;
  const std::string& path = file.Write(data, size);
  try {
    Walk(path);
  } catch (const HostError&) {
    // A refused package: the message goes to the user.
  }
  return 0;
}
