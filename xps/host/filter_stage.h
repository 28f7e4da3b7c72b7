// One filter of the pipeline and the thread its StartOperation runs on.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "xps/host/com_ref.h"
#include "xps/platform/pipeline/pipeline_filter.h"

class FilterStage {
 public:
  FilterStage(std::string name, ComRef<IPrintPipelineFilter> filter);
  // Joins the thread; the filter object is released after it.
  ~FilterStage();
  FilterStage(const FilterStage&) = delete;
  FilterStage& operator=(const FilterStage&) = delete;

  const std::string& name() const { return name_; }

  HRESULT Initialize(IInterFilterCommunicator* communicator,
                     IPrintPipelinePropertyBag* bag,
                     IPrintPipelineManagerControl* control);
  // Runs StartOperation on a thread of its own; onEnd gets its result there.
  void Start(std::function<void(HRESULT)> onEnd);
  void Join();
  // ShutdownOperation; safe on any thread, during or after StartOperation.
  void Shutdown();

  // The name of the filter whose thread is calling, or null on another thread.
  static const std::string* CurrentFilterName();

 private:
  const std::string name_;
  ComRef<IPrintPipelineFilter> filter_;
  std::atomic<bool> initialized_{false};
  std::thread thread_;
};
