/*
 * Runs one filter on its own thread and lets code on that thread find the filter's name.
 * Initialize comes before Start. The destructor only joins, so it waits until StartOperation
 * returns.
 */
#include "xps/host/filter_stage.h"

namespace {
thread_local const std::string* tCurrentFilter = nullptr;
}

FilterStage::FilterStage(std::string name, ComRef<IPrintPipelineFilter> filter)
    : name_(std::move(name)), filter_(std::move(filter)) {}

FilterStage::~FilterStage() {
  Join();
}

HRESULT FilterStage::Initialize(IInterFilterCommunicator* communicator,
                                IPrintPipelinePropertyBag* bag,
                                IPrintPipelineManagerControl* control) {
  const HRESULT result = filter_->InitializeFilter(communicator, bag, control);
  if (SUCCEEDED(result))
    initialized_ = true;
  return result;
}

void FilterStage::Start(std::function<void(HRESULT)> onEnd) {
  thread_ = std::thread([this, onEnd = std::move(onEnd)] {
    tCurrentFilter = &name_;
    const HRESULT result = filter_->StartOperation();
    // onEnd runs on the filter's thread while the name is still set, so CurrentFilterName works
    // inside it.
    if (onEnd)
      onEnd(result);
    tCurrentFilter = nullptr;
  });
}

void FilterStage::Join() {
  if (thread_.joinable())
    thread_.join();
}

void FilterStage::Shutdown() {
  // A filter whose InitializeFilter failed or never ran gets no ShutdownOperation.
  if (initialized_)
    filter_->ShutdownOperation();
}

const std::string* FilterStage::CurrentFilterName() {
  return tCurrentFilter;
}
