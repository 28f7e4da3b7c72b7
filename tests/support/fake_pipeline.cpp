#include "tests/support/fake_pipeline.h"

#include "tests/support/ticket_xml.h"

namespace xps_test {

FakePipeline::FakePipeline(const std::string& baseTicketXml)
    : provider(ScriptedProvider::Create()),
      consumer(RecordingConsumer::Create()),
      communicator(FakeCommunicator::Create(ComRef<IUnknown>(provider.get()),
                                            ComRef<IUnknown>(consumer.get()))),
      control(CountingManagerControl::Create()),
      bag(FakePropertyBag::Create()) {
  bag->SetPrintTicket(baseTicketXml.empty() ? TicketXml() : baseTicketXml);
  bag->SetString(kPropertyPrinterName, kPrinterName);
  bag->SetHandle(kPropertyPrinterHandle, printer.handle());
  bag->SetHandle(kPropertyUserSecurityToken, token.handle());
  bag->SetUint(kPropertyJobId, kJobId);
}

HRESULT FakePipeline::Initialize(IPrintPipelineFilter* filter) {
  return filter->InitializeFilter(communicator.get(), bag.get(), control.get());
}

void FakePipeline::RemoveUserToken() {
  bag->DeleteProperty(kPropertyUserSecurityToken);
}

}  // namespace xps_test
