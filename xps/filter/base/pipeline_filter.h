// CXDPipelineFilter: the filter base that implements IPrintPipelineFilter. It keeps the
// pipeline's interfaces and the print-ticket levels manager, and reports the filter's
// finish to the pipeline exactly once, whoever gets there first (ShutdownOperation on
// another pipeline thread, the end of StartOperation, or the destructor).
#pragma once

#include <atomic>
#include <string_view>

#include "xps/filter/framework/com_object.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/printticket/print_ticket_manager.h"
#include "xps/platform/pipeline/pipeline_filter.h"

class CXDPipelineFilter : public CXDComObject<IPrintPipelineFilter> {
 public:
  CXDPipelineFilter();

  // Stores the three interfaces; E_POINTER, storing nothing, when any is null.
  HRESULT InitializeFilter(IInterFilterCommunicator* communicator,
                           IPrintPipelinePropertyBag* propertyBag,
                           IPrintPipelineManagerControl* managerControl) override;
  // Reports the finish. May come on another thread while StartOperation runs; the part
  // loop then stops at its next turn.
  HRESULT ShutdownOperation() override;

 protected:
  ~CXDPipelineFilter() override;

  // Calls FilterFinished when a manager control is held and the finish was not reported
  // yet; the flag is tested and set in one atomic step.
  void NotifyFinished();
  // Asks the pipeline to stop the job; the pipeline's answer is not needed. A description,
  // when given, tells the pipeline why in words, beside the code.
  void RequestShutdown(HRESULT reason, std::u16string_view description = {});
  // Loads the base print ticket ("PerUserPrintTicket") into the ticket manager.
  // E_PENDING without a property bag; E_INVALIDARG for a value of the wrong type.
  HRESULT LoadBasePrintTicket();

  bool IsFinished() const { return finished_.load() != 0; }
  CXDPrintTicketManager& GetTicketManager() { return ticketManager_; }
  IInterFilterCommunicator* GetCommunicator() const { return communicator_.Get(); }
  IPrintPipelinePropertyBag* GetPropertyBag() const { return propertyBag_.Get(); }

 private:
  // Declared in this order so that the destructor drops the ticket manager first, then
  // releases the property bag, the manager control and the communicator.
  CXDComPtr<IInterFilterCommunicator> communicator_;
  CXDComPtr<IPrintPipelineManagerControl> managerControl_;
  CXDComPtr<IPrintPipelinePropertyBag> propertyBag_;
  CXDPrintTicketManager ticketManager_;
  // 1 once the finish was reported; never cleared: one object serves one run. Shared
  // with the thread of ShutdownOperation.
  std::atomic<LONG> finished_{0};
};
