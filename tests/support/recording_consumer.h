// An IXpsDocumentConsumer that records what a filter sends, in order, and makes new
// empty parts whose content it records when their write stream is closed. A test
// can make sends fail and refuse part names.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/fake_com_object.h"
#include "tests/support/fake_write_stream.h"
#include "xps/platform/pipeline/xps_document_interfaces.h"

namespace xps_test {

enum class SentKind { XpsDocument, FixedDocumentSequence, FixedDocument, FixedPage, Unknown };
const char* SentKindName(SentKind kind);
inline std::ostream& operator<<(std::ostream& out, SentKind kind) {
  return out << SentKindName(kind);
}

struct SentPart {
  SentKind kind;
  std::u16string uri;  // empty for the XPS document, which has none
  ComRef<IUnknown> part;
};

struct NewPart {
  std::u16string uri;
  IID kind;
  ComRef<IUnknown> part;
  ComRef<FakeWriteStream> stream;
};

class RecordingConsumer : public FakeComObject<IXpsDocumentConsumer> {
 public:
  static ComRef<RecordingConsumer> Create();

  HRESULT SendXpsUnknown(IUnknown* pUnknown) override;
  HRESULT SendXpsDocument(IXpsDocument* pIXpsDocument) override;
  HRESULT SendFixedDocumentSequence(IFixedDocumentSequence* pIFixedDocumentSequence) override;
  HRESULT SendFixedDocument(IFixedDocument* pIFixedDocument) override;
  HRESULT SendFixedPage(IFixedPage* pIFixedPage) override;
  HRESULT CloseSender() override;
  // Makes a print ticket, resource dictionary, image, font, colour profile, page or
  // document.
  HRESULT GetNewEmptyPart(LPCWSTR uri,
                          REFIID riid,
                          void** ppNewObject,
                          IPrintWriteStream** ppWriteStream) override;

  // Send number `index` (0 for the first, counting every kind) answers hr and is
  // not recorded.
  void FailSendAt(size_t index, HRESULT hr) { sendFailures_[index] = hr; }
  // GetNewEmptyPart for this name answers hr and makes nothing.
  void RefuseName(const std::u16string& uri, HRESULT hr = E_FAIL) { refused_[uri] = hr; }
  // Every GetNewEmptyPart answers hr; S_OK to stop.
  void RefuseAllNewParts(HRESULT hr) { refuseAll_ = hr; }
  // Writes into new parts' streams fail with hr; S_OK to stop.
  void FailNewPartWrites(HRESULT hr) { writeFailure_ = hr; }

  const std::vector<SentPart>& sent() const { return sent_; }
  std::vector<SentKind> sentKinds() const;
  size_t sendAttempts() const { return sendAttempts_; }
  int closeCount() const { return closeCount_; }
  // Sends that arrived after CloseSender (always a fault of the filter).
  int sentAfterClose() const { return sentAfterClose_; }

  const std::vector<NewPart>& newParts() const { return newParts_; }
  // The new part of that name, or null.
  const NewPart* FindNewPart(const std::u16string& uri) const;
  // What was written into the new part of that name (complete once closed).
  std::string NewPartContent(const std::u16string& uri) const;
  bool AllWriteStreamsClosed() const;

 private:
  HRESULT Record(SentKind kind, IUnknown* part);

  std::vector<SentPart> sent_;
  std::vector<NewPart> newParts_;
  std::map<size_t, HRESULT> sendFailures_;
  std::map<std::u16string, HRESULT> refused_;
  HRESULT refuseAll_ = S_OK;
  HRESULT writeFailure_ = S_OK;
  size_t sendAttempts_ = 0;
  int closeCount_ = 0;
  int sentAfterClose_ = 0;
};

}  // namespace xps_test
