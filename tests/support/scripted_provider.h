// An IXpsDocumentProvider that hands out a scripted list of parts, then S_OK with
// null on every later call, as the pipeline does. It can fail at a given call and
// run an action before a given call (to shut the filter down mid-run, say).
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "tests/support/fake_com_object.h"
#include "xps/platform/pipeline/xps_document_interfaces.h"

namespace xps_test {

class ScriptedProvider : public FakeComObject<IXpsDocumentProvider> {
 public:
  static ComRef<ScriptedProvider> Create();

  HRESULT GetXpsPart(IUnknown** ppIUnknown) override;

  template <class T>
  void Add(const ComRef<T>& part) {
    parts_.emplace_back(static_cast<IUnknown*>(part.get()));
  }
  // Call number `call` (0 for the first) answers hr and hands out nothing; the
  // script does not advance.
  void FailAt(size_t call, HRESULT hr) { failures_[call] = hr; }
  // Runs action at the start of call number `call`.
  void OnCall(size_t call, std::function<void()> action) { actions_[call] = std::move(action); }

  // Calls of GetXpsPart so far.
  size_t calls() const { return calls_; }
  // Parts handed out so far.
  size_t handedOut() const { return next_; }
  // Parts of the script not yet handed out.
  size_t remaining() const { return parts_.size() - next_; }
  size_t size() const { return parts_.size(); }

 private:
  std::vector<ComRef<IUnknown>> parts_;
  std::map<size_t, HRESULT> failures_;
  std::map<size_t, std::function<void()>> actions_;
  size_t calls_ = 0;
  size_t next_ = 0;
};

}  // namespace xps_test
