#include "tests/support/recording_consumer.h"

#include <algorithm>

#include "tests/support/fake_fixed_document.h"
#include "tests/support/fake_fixed_page.h"
#include "tests/support/fake_part_color_profile.h"
#include "tests/support/fake_part_font.h"
#include "tests/support/fake_part_image.h"
#include "tests/support/fake_part_print_ticket.h"
#include "tests/support/fake_part_resource_dictionary.h"
#include "tests/support/part_content.h"

namespace xps_test {
namespace {

// A new empty part of the kind asked for, and where its written content goes.
template <class Part>
ComRef<IUnknown> MakePart(const std::u16string& uri,
                          std::function<void(const std::string&)>* sink) {
  ComRef<Part> part = Part::Create(uri);
  *sink = part->ContentSink();
  return ComRef<IUnknown>(static_cast<IUnknown*>(part.get()));
}

ComRef<IUnknown> MakeNewPart(REFIID riid,
                             const std::u16string& uri,
                             std::function<void(const std::string&)>* sink) {
  if (riid == IID_IPartPrintTicket)
    return MakePart<FakePartPrintTicket>(uri, sink);
  if (riid == IID_IPartResourceDictionary)
    return MakePart<FakePartResourceDictionary>(uri, sink);
  if (riid == IID_IPartImage)
    return MakePart<FakePartImage>(uri, sink);
  if (riid == IID_IPartFont)
    return MakePart<FakePartFont>(uri, sink);
  if (riid == IID_IPartColorProfile)
    return MakePart<FakePartColorProfile>(uri, sink);
  if (riid == IID_IFixedPage)
    return MakePart<FakeFixedPage>(uri, sink);
  if (riid == IID_IFixedDocument)
    return MakePart<FakeFixedDocument>(uri, sink);
  return {};
}

}  // namespace

const char* SentKindName(SentKind kind) {
  switch (kind) {
    case SentKind::XpsDocument:
      return "XpsDocument";
    case SentKind::FixedDocumentSequence:
      return "FixedDocumentSequence";
    case SentKind::FixedDocument:
      return "FixedDocument";
    case SentKind::FixedPage:
      return "FixedPage";
    case SentKind::Unknown:
      return "Unknown";
  }
  return "?";
}

ComRef<RecordingConsumer> RecordingConsumer::Create() {
  return Make<RecordingConsumer>();
}

HRESULT RecordingConsumer::Record(SentKind kind, IUnknown* part) {
  const size_t index = sendAttempts_++;
  if (part == nullptr)
    return E_POINTER;
  auto failure = sendFailures_.find(index);
  if (failure != sendFailures_.end())
    return failure->second;
  if (closeCount_ > 0)
    ++sentAfterClose_;
  sent_.push_back(SentPart{kind, PartUri(part), ComRef<IUnknown>(part)});
  return S_OK;
}

HRESULT RecordingConsumer::SendXpsUnknown(IUnknown* pUnknown) {
  return Record(SentKind::Unknown, pUnknown);
}
HRESULT RecordingConsumer::SendXpsDocument(IXpsDocument* pIXpsDocument) {
  return Record(SentKind::XpsDocument, pIXpsDocument);
}
HRESULT RecordingConsumer::SendFixedDocumentSequence(IFixedDocumentSequence* part) {
  return Record(SentKind::FixedDocumentSequence, part);
}
HRESULT RecordingConsumer::SendFixedDocument(IFixedDocument* pIFixedDocument) {
  return Record(SentKind::FixedDocument, pIFixedDocument);
}
HRESULT RecordingConsumer::SendFixedPage(IFixedPage* pIFixedPage) {
  return Record(SentKind::FixedPage, pIFixedPage);
}

HRESULT RecordingConsumer::CloseSender() {
  ++closeCount_;
  return S_OK;
}

HRESULT RecordingConsumer::GetNewEmptyPart(LPCWSTR uri,
                                           REFIID riid,
                                           void** ppNewObject,
                                           IPrintWriteStream** ppWriteStream) {
  if (uri == nullptr || ppNewObject == nullptr || ppWriteStream == nullptr)
    return E_POINTER;
  *ppNewObject = nullptr;
  *ppWriteStream = nullptr;
  if (FAILED(refuseAll_))
    return refuseAll_;
  const std::u16string name(uri);
  auto refused = refused_.find(name);
  if (refused != refused_.end())
    return refused->second;
  std::function<void(const std::string&)> sink;
  ComRef<IUnknown> part = MakeNewPart(riid, name, &sink);
  if (!part)
    return E_NOINTERFACE;
  ComRef<FakeWriteStream> stream = FakeWriteStream::Create(sink);
  if (FAILED(writeFailure_))
    stream->FailWritesAfter(0, writeFailure_);
  RETURN_IF_FAILED(part->QueryInterface(riid, ppNewObject));
  newParts_.push_back(NewPart{name, riid, part, stream});
  *ppWriteStream = stream.Detach();
  return S_OK;
}

std::vector<SentKind> RecordingConsumer::sentKinds() const {
  std::vector<SentKind> kinds;
  for (const SentPart& part : sent_)
    kinds.push_back(part.kind);
  return kinds;
}

const NewPart* RecordingConsumer::FindNewPart(const std::u16string& uri) const {
  for (const NewPart& part : newParts_) {
    if (part.uri == uri)
      return &part;
  }
  return nullptr;
}

std::string RecordingConsumer::NewPartContent(const std::u16string& uri) const {
  const NewPart* part = FindNewPart(uri);
  return part != nullptr ? PartContent(part->part.get()) : std::string();
}

bool RecordingConsumer::AllWriteStreamsClosed() const {
  return std::all_of(newParts_.begin(), newParts_.end(),
                     [](const NewPart& part) { return part.stream->closed(); });
}

}  // namespace xps_test
