// An XPS filter for tests of the framework's part loop: each hook runs the framework's
// default and records the call; a test can make the hook of one part fail, or shut the
// filter down from inside it, and can call the protected operations.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/support/com_ref.h"
#include "tests/support/recording_consumer.h"
#include "xps/filter/base/xps_filter.h"

class ScriptedXpsFilter : public CXDXpsFilter {
 public:
  // Made through the framework's object creator, as the libraries make their filters.
  static xps_test::ComRef<ScriptedXpsFilter> Create();

  struct HookCall {
    xps_test::SentKind kind;
    IUnknown* part;
  };

  // The hook call number `index` (0 for the first, all kinds counted) answers hr
  // without doing the default's work. When shutDown is true, ShutdownOperation is
  // called inside that hook first (the default's work is then done for a success).
  void ScriptHook(size_t index, HRESULT hr, bool shutDown = false);
  void FailEndOfParts(HRESULT hr) { endOfPartsResult_ = hr; }

  const std::vector<HookCall>& hookCalls() const { return hookCalls_; }
  int endOfPartsCalls() const { return endOfPartsCalls_; }

  using CXDPipelineFilter::GetTicketManager;
  using CXDXpsFilter::DeletePrintJob;
  using CXDXpsFilter::SendPage;
  using CXDXpsFilter::WriteDocumentPrintTicket;
  using CXDXpsFilter::WritePagePrintTicket;
  using CXDXpsFilter::WriteSequencePrintTicket;

 protected:
  HRESULT OnFixedDocument(IFixedDocument* document) override;
  HRESULT OnFixedDocumentSequence(IFixedDocumentSequence* sequence) override;
  HRESULT OnXpsDocument(IXpsDocument* document) override;
  HRESULT OnFixedPage(IFixedPage* page) override;
  HRESULT OnEndOfParts() override;

 private:
  HRESULT Hook(xps_test::SentKind kind, IUnknown* part, const std::function<HRESULT()>& base);

  std::vector<HookCall> hookCalls_;
  size_t scriptedIndex_ = static_cast<size_t>(-1);
  HRESULT scriptedResult_ = S_OK;
  bool scriptedShutdown_ = false;
  HRESULT endOfPartsResult_ = S_OK;
  int endOfPartsCalls_ = 0;
};
