/*
 * Runs the part hooks of the filter through one function, Hook, which records the call and then
 * decides between the framework's default and the scripted answer. Each override passes its
 * default as a lambda, so Hook can run it, delay it until after a shutdown, or leave it out. The
 * script covers a single call, picked by its position among all recorded calls.
 */
#include "tests/filter/base/scripted_xps_filter.h"

#include "xps/filter/framework/com_object_creator.h"

using xps_test::ComRef;
using xps_test::SentKind;

ComRef<ScriptedXpsFilter> ScriptedXpsFilter::Create() {
  IPrintPipelineFilter* filter = nullptr;
  if (FAILED(CreateComObject<ScriptedXpsFilter>(IID_IPrintPipelineFilter,
                                                reinterpret_cast<void**>(&filter))))
    return {};
  // The creator's reference passes to the ComRef, so no further AddRef is due. The downcast holds
  // because the object was created as this very class.
  return ComRef<ScriptedXpsFilter>::Adopt(static_cast<ScriptedXpsFilter*>(filter));
}

// A later call replaces the earlier script. Until the first one, the index is the largest size_t,
// which no call reaches.
void ScriptedXpsFilter::ScriptHook(size_t index, HRESULT hr, bool shutDown) {
  scriptedIndex_ = index;
  scriptedResult_ = hr;
  scriptedShutdown_ = shutDown;
}

HRESULT ScriptedXpsFilter::Hook(SentKind kind,
                                IUnknown* part,
                                const std::function<HRESULT()>& base) {
  // Taken before the push, so the first call has index 0.
  const size_t index = hookCalls_.size();
  hookCalls_.push_back(HookCall{kind, part});
  if (index != scriptedIndex_)
    return base();
  if (scriptedShutdown_)
    ShutdownOperation();
  // A scripted success code is not itself returned: with S_FALSE, the caller gets whatever the
  // default answers.
  if (SUCCEEDED(scriptedResult_))
    return base();
  return scriptedResult_;
}

HRESULT ScriptedXpsFilter::OnFixedDocument(IFixedDocument* document) {
  return Hook(SentKind::FixedDocument, document,
              [&] { return CXDXpsFilter::OnFixedDocument(document); });
}

HRESULT ScriptedXpsFilter::OnFixedDocumentSequence(IFixedDocumentSequence* sequence) {
  return Hook(SentKind::FixedDocumentSequence, sequence,
              [&] { return CXDXpsFilter::OnFixedDocumentSequence(sequence); });
}

HRESULT ScriptedXpsFilter::OnXpsDocument(IXpsDocument* document) {
  return Hook(SentKind::XpsDocument, document,
              [&] { return CXDXpsFilter::OnXpsDocument(document); });
}

HRESULT ScriptedXpsFilter::OnFixedPage(IFixedPage* page) {
  return Hook(SentKind::FixedPage, page, [&] { return CXDXpsFilter::OnFixedPage(page); });
}

// Neither runs the base version nor adds to hookCalls_, so it does not shift the index of a
// scripted hook.
HRESULT ScriptedXpsFilter::OnEndOfParts() {
  ++endOfPartsCalls_;
  return endOfPartsResult_;
}
