// The whole fake pipeline a filter runs in: a scripted provider as its reader, a
// recording consumer as its writer, the communicator that hands them out, a
// counting manager control, and a property bag filled as the pipeline fills it
// (base ticket, printer name, printer handle, user token, job id).
#pragma once

#include <string>

#include "tests/support/counting_manager_control.h"
#include "tests/support/fake_communicator.h"
#include "tests/support/fake_property_bag.h"
#include "tests/support/recording_consumer.h"
#include "tests/support/recording_spooler_printer.h"
#include "tests/support/scripted_provider.h"
#include "xps/platform/win32/security.h"

namespace xps_test {

class FakePipeline {
 public:
  static constexpr DWORD kJobId = 42;
  static constexpr char16_t kPrinterName[] = u"Fake Printer";

  // The base ticket is TicketXml() with no features unless given.
  explicit FakePipeline(const std::string& baseTicketXml = {});
  FakePipeline(const FakePipeline&) = delete;
  FakePipeline& operator=(const FakePipeline&) = delete;

  // InitializeFilter with the communicator, the bag and the control.
  HRESULT Initialize(IPrintPipelineFilter* filter);
  // Drops the user token from the bag (a job with no token to impersonate).
  void RemoveUserToken();

  // Declared first: the bag holds their handles.
  RecordingSpoolerPrinter printer;
  UserToken token;

  ComRef<ScriptedProvider> provider;
  ComRef<RecordingConsumer> consumer;
  ComRef<FakeCommunicator> communicator;
  ComRef<CountingManagerControl> control;
  ComRef<FakePropertyBag> bag;
};

}  // namespace xps_test
