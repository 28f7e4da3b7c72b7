// The part names one consumer has sent on, and the rule for the names of new
// parts: a name that begins with "/" is the whole part name; a bare name goes into
// the folder of the current document's pages. A new part may not take a name that
// was already sent on; it may take the name of a part that never was, and then
// stands in its place.
#pragma once

#include <functional>
#include <mutex>
#include <string>

#include "xps/host/name_digest_set.h"
#include "xps/host/part_content.h"
#include "xps/platform/com/unknown.h"
#include "xps/platform/pipeline/print_stream.h"

class ConsumerNames {
 public:
  // HRESULT GetNewEmptyPart answers for a name already sent on.
  static constexpr HRESULT kNameTaken = HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS);

  // onWriteFailure is told why the content of a new part cannot be written, when
  // that is the host's doing (no temporary file can take it).
  explicit ConsumerNames(PartContent::FailureSink onWriteFailure = {})
      : onWriteFailure_(std::move(onWriteFailure)) {}

  // The full name of a new part; E_INVALIDARG for a name no part may have,
  // kNameTaken for one already sent on.
  HRESULT NameForNewPart(const std::string& requested, std::string* name);
  // GetNewEmptyPart for a consumer: a new part of the kind riid asks for, named by
  // NameForNewPart. isTaken, when given, holds further names as taken (kNameTaken).
  HRESULT NewEmptyPart(LPCWSTR uri,
                       REFIID riid,
                       void** ppNewObject,
                       IPrintWriteStream** ppWriteStream,
                       const std::function<bool(const std::string&)>& isTaken = {});

  // Notes a part that is being sent on, with its print ticket and, for a page, its
  // resources. Documents and pages also set the folder bare names go to.
  void NoteSent(IUnknown* part);
  bool WasSent(const std::string& name);
  // Only the folder a bare name goes to, for a consumer that keeps the names it
  // has sent itself.
  void NoteDocumentFolder(const std::string& document);
  void NotePageFolder(const std::string& page);

 private:
  void NoteName(const std::string& name);

  const PartContent::FailureSink onWriteFailure_;
  std::mutex lock_;
  NameDigestSet sent_;
  std::string documentFolder_ = "/Documents/1/";
  std::string pagesFolder_;
};
